#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

#include "engine/Event.h"
#include "engine/ui/Button.h"

namespace tessel {

// The click listeners a screen or popup has put on its buttons. They last as long as the
// bindings (a member of the view) or until Clear, so a button moved elsewhere never calls a view
// that no longer exists.
class ButtonBindings {
public:
    ButtonBindings() = default;
    ButtonBindings(const ButtonBindings&) = delete;
    ButtonBindings& operator=(const ButtonBindings&) = delete;

    void Add(engine::Button* button, std::function<void()> listener) {
        if (!button) return;
        button->OnClick.Subscribe(m_life, std::move(listener));
        ++m_count;
    }
    // Every listener added so far stops at once.
    void Clear() {
        m_life = std::make_shared<const char>(0);
        m_count = 0;
    }
    size_t Count() const { return m_count; }

private:
    std::shared_ptr<const char> m_life = std::make_shared<const char>(0);
    size_t m_count = 0;
};

}  // namespace tessel

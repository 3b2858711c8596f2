#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"

namespace tessel {

// The click listeners a screen or popup has put on its buttons, so it can take them off again
// when it goes away (a button moved elsewhere must not call a view that no longer exists).
class ButtonBindings {
public:
    ButtonBindings() = default;
    ButtonBindings(const ButtonBindings&) = delete;
    ButtonBindings& operator=(const ButtonBindings&) = delete;
    ~ButtonBindings() { Clear(); }

    void Add(engine::Button* button, std::function<void()> listener) {
        if (!button) return;
        m_bindings.emplace_back(button, button->OnClick.Subscribe(std::move(listener)));
    }
    void Clear() {
        for (auto& [button, token] : m_bindings) {
            if (engine::Button* b = button.Get()) b->OnClick.Unsubscribe(token);
        }
        m_bindings.clear();
    }
    size_t Count() const { return m_bindings.size(); }

private:
    std::vector<std::pair<engine::Ref<engine::Button>, engine::Event<>::Token>> m_bindings;
};

}  // namespace tessel

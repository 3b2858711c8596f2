#pragma once

#include <memory>
#include <type_traits>

#include "engine/Component.h"
#include "engine/Node.h"

namespace engine {

// A pointer to a node or a component that reads as null from the moment the object is
// destroyed (Destroy defers the freeing to the end of the frame; a Ref lets go at once, and
// never points at freed memory afterwards). Controls hold their parts through it.
// T must be complete wherever a Ref of it is used.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* object) { Reset(object); }  // NOLINT: converts like the pointer it stands for
    Ref& operator=(T* object) {
        Reset(object);
        return *this;
    }

    T* Get() const {
        static_assert(std::is_base_of_v<Node, T> || std::is_base_of_v<Component, T>);
        if (!m_object || m_life.expired()) return nullptr;
        if constexpr (std::is_base_of_v<Node, T>) {
            if (m_object->IsDestroyed()) return nullptr;
        } else {
            const Node* node = m_object->GetNode();
            if (m_object->IsDestroyed() || (node && node->IsDestroyed())) return nullptr;
        }
        return m_object;
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    void Reset(T* object) {
        m_object = object;
        m_life = object ? object->LifeToken() : std::weak_ptr<const void>();
    }

    T* m_object = nullptr;
    std::weak_ptr<const void> m_life;
};

}  // namespace engine

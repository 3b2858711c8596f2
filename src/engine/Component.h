#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Node;
class World;

// Base of every behaviour attached to a node. The engine calls the hooks below, and only these,
// in this order over a component's life:
//
//   Awake               once, the first time the node is active in the hierarchy (at once when
//                       it is created active; for a template, after the whole tree is built)
//   OnEnable            every time the component becomes active and enabled
//   Start               once, at the beginning of the first frame in which it is active,
//                       before its first Update; one that comes alive during a frame starts
//                       before that frame is drawn
//   Update, LateUpdate  every frame while active and enabled
//   OnDisable           every time it stops being active and enabled (also before OnDestroy)
//   OnDestroy           once, at the end of the frame in which it was destroyed, if it woke
//   OnApplicationPause  when the application goes to or returns from the background
//   OnApplicationQuit   once, when the application quits, before everything is destroyed
//
// Within one activation change, every Awake of the affected subtree runs before any OnEnable,
// parent before children and components in the order they were added. Destruction is deferred
// to the end of the frame.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node* GetNode() const { return m_node; }
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on a node active in the hierarchy, and past OnEnable.
    bool IsActiveAndEnabled() const { return m_live; }
    bool IsDestroyed() const { return m_pendingDestroy; }
    bool HasStarted() const { return m_started; }
    // Expires when the component is freed; see Ref.
    std::weak_ptr<const void> LifeToken() const {
        if (!m_life) m_life = std::make_shared<const char>(0);
        return m_life;
    }

    // A control whose template shows its own focus highlight: the draw pass then skips the
    // common focus mark on its node.
    virtual bool MarksOwnFocus() const { return false; }
    // A part that stands out of the control's rectangle (a counter badge on its corner): the
    // focus mark goes around it too instead of cutting through it.
    virtual const Node* FocusMarkCovers() const { return nullptr; }

    // The registered type name, for templates and messages ("" for unregistered types).
    const std::string& TypeName() const { return m_typeName; }

    // What the drawing and pointer passes need to know without a cast.
    enum Trait : uint8_t { TRAIT_GRAPHIC = 1, TRAIT_GROUP = 2, TRAIT_MASK = 4 };
    bool HasTrait(Trait trait) const { return (m_traits & trait) != 0; }

protected:
    explicit Component(uint8_t traits) : m_traits(traits) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // A component that keeps these empty steps is called once: the world then leaves it out.
    virtual void Update() { m_noUpdate = true; }
    virtual void LateUpdate() { m_noLateUpdate = true; }
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Node;
    friend class World;
    friend class Templates;

    // Brings the hooks in line with the node's state (Awake, then OnEnable or OnDisable).
    void Refresh(bool allowAwake);

    Node* m_node = nullptr;
    std::string m_typeName;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_live = false;  // OnEnable has run without a matching OnDisable
    // Set when a component that never started comes alive; the world's start pass clears it.
    static inline bool s_awaitingStart = false;
    bool m_started = false;
    bool m_pendingDestroy = false;
    bool m_noUpdate = false;      // its Update is the empty one
    bool m_noLateUpdate = false;  // its LateUpdate is the empty one
    uint8_t m_traits = 0;
    mutable std::shared_ptr<const char> m_life;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Scene;
class World;

// A named object in the scene tree. It owns its children and its components, has an active
// flag, and carries a rect transform: a rectangle placed inside the parent's rectangle by
// anchors (fractions of the parent's size), a pivot (fraction of its own size), an anchored
// position (pivot offset from the anchor point) and a size delta (size beyond the anchors'
// span), then scaled and turned about the screen normal. Coordinates are interface units with y
// growing upwards; a root object's parent rectangle is the whole canvas.
class Node {
public:
    // A new active node under `parent`, or a root of the world's active scene.
    static Node* Create(std::string name, Node* parent = nullptr);
    // A node outside every scene. It stays inactive in the hierarchy, and its components stay
    // asleep, until it is attached with Attach.
    static std::unique_ptr<Node> CreateDetached(std::string name);
    // Puts a detached node under `parent` (or among the roots of `scene`, or of the active
    // scene when both are null) and runs the lifecycle for everything in it.
    static Node* Attach(std::unique_ptr<Node> node, Node* parent, Scene* scene = nullptr);
    // Deferred to the end of the frame. Destroying twice is harmless.
    static void Destroy(Node* node);
    static void Destroy(Component* component);

    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- identity and hierarchy ---
    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    bool IsActiveSelf() const { return m_activeSelf; }
    bool IsActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);
    bool IsDestroyed() const { return m_pendingDestroy; }
    // Expires when the node is freed; see Ref.
    std::weak_ptr<const void> LifeToken() const {
        if (!m_life) m_life = std::make_shared<const char>(0);
        return m_life;
    }

    Node* GetParent() const { return m_parent; }
    Scene* GetScene() const { return m_scene; }
    Node* GetRoot();
    size_t GetChildCount() const { return m_children.size(); }
    Node* GetChild(size_t index) const { return m_children[index].get(); }
    const std::vector<std::unique_ptr<Node>>& Children() const { return m_children; }
    bool IsChildOf(const Node* ancestor) const;  // true for the node itself too

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }

    // Null parent moves the node among the roots of its scene. With `worldPositionStays` the
    // node keeps where it is on screen, its size and its turn; without it, it keeps its local
    // values.
    void SetParent(Node* parent, bool worldPositionStays = true);

    // A direct child by exact name, or a chain of them with "a/b/c".
    Node* Find(std::string_view path) const;

    // --- components ---
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AddComponent(std::move(component));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component, std::string typeName = {});

    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_pendingDestroy) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : m_components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_pendingDestroy) found.push_back(t);
        }
        return found;
    }
    // Depth first, this node first; inactive nodes only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Walk(includeInactive, [&](const Node& n) {
            found = n.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        Walk(includeInactive, [&](const Node& n) {
            for (T* t : n.GetComponents<T>())
                found.push_back(t);
            return true;
        });
        return found;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->m_parent) {
            if (T* t = n->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    // Visits this node and its descendants depth first, parent before children; the visitor
    // returns false to stop. Inactive subtrees are skipped unless `includeInactive`.
    template <class F>
    bool Walk(bool includeInactive, F&& visit) const {
        if (!includeInactive && !m_activeInHierarchy) return true;
        if (!visit(*this)) return false;
        for (const auto& child : m_children) {
            if (!child->Walk(includeInactive, visit)) return false;
        }
        return true;
    }

    // --- rect transform ---
    Vector2 GetAnchorMin() const { return m_anchorMin; }
    Vector2 GetAnchorMax() const { return m_anchorMax; }
    Vector2 GetPivot() const { return m_pivot; }
    Vector2 GetAnchoredPosition() const { return m_anchoredPosition; }
    Vector2 GetSizeDelta() const { return m_sizeDelta; }
    Vector2 GetLocalScale() const { return m_localScale; }
    float GetLocalRotation() const { return m_localRotation; }  // degrees, counter-clockwise

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetLocalScale(Vector2 v);
    void SetLocalScale(float s) { SetLocalScale({s, s}); }
    void SetLocalRotation(float degrees);
    // Stretches over the whole parent.
    void Stretch();
    // Lays the node out in the part of its parent clear of the screen's notch and home bar (the
    // world's safe-area insets). Meant for nodes whose parent covers the whole canvas: headers,
    // bottom bars and the controls anchored to the screen's edges.
    bool IsInSafeArea() const { return m_safeArea; }
    void SetInSafeArea(bool inside);
    // Grows whenever the node's placement or size on screen may have changed, through its own
    // settings or a parent's: the same number means nothing moved in between.
    uint64_t GetTransformVersion() const;

    // Own rectangle in local space: the pivot is at the origin.
    Rect GetRect() const;
    Vector2 GetSize() const;
    void SetSize(Vector2 size);  // adjusts the size delta so the rectangle has this size
    // The pivot's position in the parent's space (the parent's pivot at the origin).
    Vector2 GetLocalPosition() const;
    void SetLocalPosition(Vector2 p);

    // World space is canvas space.
    Vector2 GetPosition() const;
    void SetPosition(Vector2 world);
    Vector2 GetLossyScale() const;
    float GetWorldRotation() const;
    const Affine2& LocalToWorld() const;
    Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vector2 TransformPoint(Vector2 local) const { return LocalToWorld().Apply(local); }
    Vector2 InverseTransformPoint(Vector2 world) const { return WorldToLocal().Apply(world); }
    // Lower-left, upper-left, upper-right, lower-right, in world space.
    void GetWorldCorners(Vector2 corners[4]) const;
    bool ContainsWorldPoint(Vector2 world) const;
    // The axis-aligned box around the turned rectangle, in world space.
    Rect GetWorldBounds() const;

private:
    friend class World;
    friend class Scene;
    friend class Component;
    explicit Node(std::string name);

    Rect ParentRect() const;
    void MarkTransformDirty();
    void UpdateActivation(bool allowAwake);
    void SetHierarchyFlags(bool parentActive);
    void RefreshComponents(bool awakePass);
    std::unique_ptr<Node> DetachFromParent();
    void AttachTo(std::unique_ptr<Node> self, Node* parent, Scene* scene, int index);
    void SetSceneRecursive(Scene* scene);
    void MarkDestroyed();

    std::string m_name;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_pendingDestroy = false;
    Node* m_parent = nullptr;
    Scene* m_scene = nullptr;
    std::vector<std::unique_ptr<Node>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_anchoredPosition{};
    Vector2 m_sizeDelta{100.0f, 100.0f};
    Vector2 m_localScale{1.0f, 1.0f};
    float m_localRotation = 0.0f;
    bool m_safeArea = false;

    mutable bool m_worldDirty = true;
    uint64_t m_transformVersion = 0;
    static inline uint64_t s_transformChanges = 0;
    mutable Affine2 m_localToWorld;
    mutable std::shared_ptr<const char> m_life;
};

}  // namespace engine

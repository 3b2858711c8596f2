/*
 * Implements the scene tree: ownership moves between parents and scene roots, activation drives
 * the component lifecycle, and rect transforms resolve to world matrices on demand. Attaching
 * links a node in, gives its subtree the scene, marks transforms dirty and only then runs Awake
 * and the component refresh. Transform setters just store a value and mark the subtree dirty;
 * LocalToWorld rebuilds a matrix when it is next read, parents first. Destroy flags its target at
 * once and leaves the rest to the current World's queue.
 */
#include "engine/Node.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/World.h"

namespace engine {

namespace {
// Every component of a subtree, parent before children, in the order they were added.
void CollectComponents(Node& node, std::vector<Component*>& out) {
    for (const auto& c : node.Components())
        out.push_back(c.get());
    for (const auto& child : node.Children())
        CollectComponents(*child, out);
}
}  // namespace

Node::Node(std::string name) : m_name(std::move(name)) {}

Node::~Node() = default;

Node* Node::Create(std::string name, Node* parent) {
    return Attach(std::unique_ptr<Node>(new Node(std::move(name))), parent);
}

std::unique_ptr<Node> Node::CreateDetached(std::string name) {
    return std::unique_ptr<Node>(new Node(std::move(name)));
}

// Takes ownership: when no world exists to supply a scene, the node is freed on return and the
// caller gets null. A given parent overrides the scene argument, because the parent's own scene is
// used.
Node* Node::Attach(std::unique_ptr<Node> node, Node* parent, Scene* scene) {
    if (!node) return nullptr;
    if (!parent && !scene) {
        World* world = World::Current();
        if (!world) {
            Log::Error("Node '" + node->m_name + "' cannot be attached: there is no world");
            return nullptr;
        }
        scene = world->GetActiveScene();
        if (!scene) scene = world->CreateScene("Untitled");
    }
    Node* raw = node.get();
    raw->AttachTo(std::move(node), parent, parent ? parent->m_scene : scene, -1);
    raw->UpdateActivation(true);
    return raw;
}

// Either the parent or the scene must be non-null. An index that is negative or past the end
// appends; one equal to the list's size also lands at the end. Activation is left to the caller,
// which must run it after this has set the links.
void Node::AttachTo(std::unique_ptr<Node> self, Node* parent, Scene* scene, int index) {
    m_parent = parent;
    auto& list = parent ? parent->m_children : scene->m_roots;
    if (index < 0 || index > static_cast<int>(list.size())) {
        list.push_back(std::move(self));
    } else {
        list.insert(list.begin() + index, std::move(self));
    }
    SetSceneRecursive(scene);
    m_worldDirty = false;  // force the subtree walk below
    MarkTransformDirty();
}

// Hands ownership to the caller and keeps m_scene as it was. A detached root is in no list, so the
// result is null and nothing changes.
std::unique_ptr<Node> Node::DetachFromParent() {
    std::vector<std::unique_ptr<Node>>* list = nullptr;
    if (m_parent) {
        list = &m_parent->m_children;
    } else if (m_scene) {
        list = &m_scene->m_roots;
    }
    if (!list) return nullptr;
    auto it =
        std::find_if(list->begin(), list->end(), [this](const auto& p) { return p.get() == this; });
    if (it == list->end()) return nullptr;
    std::unique_ptr<Node> self = std::move(*it);
    list->erase(it);
    m_parent = nullptr;
    return self;
}

void Node::SetSceneRecursive(Scene* scene) {
    m_scene = scene;
    for (auto& child : m_children)
        child->SetSceneRecursive(scene);
}

void Node::SetHierarchyFlags(bool parentActive) {
    m_activeInHierarchy = parentActive && m_activeSelf;
    for (auto& child : m_children)
        child->SetHierarchyFlags(m_activeInHierarchy);
}

// A scene root counts as having an active parent; a root outside every scene does not. All flags
// in the subtree are settled before a component runs, so Awake can rely on them.
void Node::UpdateActivation(bool allowAwake) {
    const bool parentActive = m_parent ? m_parent->m_activeInHierarchy : m_scene != nullptr;
    SetHierarchyFlags(parentActive);
    // Gathered up front because a callback may add children or components, which would invalidate
    // iterators into the vectors being walked.
    std::vector<Component*> components;
    CollectComponents(*this, components);
    // Every Awake of the subtree before any OnEnable.
    if (allowAwake) {
        for (Component* c : components) {
            // Checked per component at its turn, since an earlier Awake may have switched this
            // node off or destroyed the component.
            if (!c->m_awoken && c->m_node && c->m_node->m_activeInHierarchy &&
                !c->m_pendingDestroy) {
                // Set before the call, so an Awake that triggers another activation pass is not
                // entered twice.
                c->m_awoken = true;
                c->Awake();
            }
        }
    }
    for (Component* c : components)
        c->Refresh(allowAwake);
}

void Node::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    const bool parentActive = m_parent ? m_parent->m_activeInHierarchy : m_scene != nullptr;
    // Under an inactive parent only m_activeSelf changes; the new value takes effect once the
    // parent is activated.
    if ((parentActive && active) == m_activeInHierarchy) return;
    UpdateActivation(true);
}

Node* Node::GetRoot() {
    Node* n = this;
    while (n->m_parent)
        n = n->m_parent;
    return n;
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = this; n; n = n->m_parent) {
        if (n == ancestor) return true;
    }
    return false;
}

int Node::GetSiblingIndex() const {
    const auto* list = m_parent ? &m_parent->m_children : m_scene ? &m_scene->m_roots : nullptr;
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

// The index counts positions after the node has been taken out: in A, B, C, moving A to 1 gives B,
// A, C. Negative or too large values mean last.
void Node::SetSiblingIndex(int index) {
    auto* list = m_parent ? &m_parent->m_children : m_scene ? &m_scene->m_roots : nullptr;
    if (!list) return;
    const int current = GetSiblingIndex();
    auto self = std::move((*list)[current]);
    list->erase(list->begin() + current);
    if (index < 0 || index > static_cast<int>(list->size())) index = static_cast<int>(list->size());
    list->insert(list->begin() + index, std::move(self));
}

// Checks for a cycle and for a missing scene come before any change, so a refused move leaves the
// tree untouched.
void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (parent == m_parent && (parent || m_scene)) return;
    if (parent && parent->IsChildOf(this)) {
        Log::Error("Node '" + m_name + "' cannot become a child of its own descendant '" +
                   parent->m_name + "'");
        return;
    }
    Scene* scene = parent ? parent->m_scene : m_scene;
    if (!parent && !scene) {
        Log::Error("Node '" + m_name + "' has no scene to move into");
        return;
    }
    // Read while the old parent is still linked, because all three depend on the chain of
    // ancestors.
    const Vector2 worldPosition = GetPosition();
    const Vector2 worldScale = GetLossyScale();
    const float worldRotation = GetWorldRotation();
    std::unique_ptr<Node> self = DetachFromParent();
    if (!self) {
        Log::Error("Node '" + m_name + "' is a detached root; attach it instead of re-parenting");
        return;
    }
    AttachTo(std::move(self), parent, scene, -1);
    if (worldPositionStays) {
        // Local values are solved against the new parent: a world scale of 2 under a parent scale
        // of 4 becomes 0.5. A zero parent scale cannot be divided by, so the world scale is stored
        // as it is.
        const Vector2 parentScale = parent ? parent->GetLossyScale() : Vector2{1.0f, 1.0f};
        m_localScale = {parentScale.x != 0.0f ? worldScale.x / parentScale.x : worldScale.x,
                        parentScale.y != 0.0f ? worldScale.y / parentScale.y : worldScale.y};
        m_localRotation = worldRotation - (parent ? parent->GetWorldRotation() : 0.0f);
        MarkTransformDirty();
        SetPosition(worldPosition);
    }
    const bool parentActive = parent ? parent->m_activeInHierarchy : scene != nullptr;
    // Lifecycle callbacks run only if the effective state flips; moving between two active parents
    // does not disable and enable the components again.
    if ((parentActive && m_activeSelf) != m_activeInHierarchy) UpdateActivation(true);
}

// Each pass matches one part among the direct children, and the first sibling with that name wins.
// For "a/b" the parts are cut at 0 to 1 and 2 to 3, then start becomes 4 and the loop ends. An
// empty path or a trailing slash looks for a child with an empty name.
Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    size_t start = 0;
    while (current && start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        const Node* next = nullptr;
        for (const auto& child : current->m_children) {
            if (child->m_name == part) {
                next = child.get();
                break;
            }
        }
        current = next;
        start = end + 1;
    }
    return const_cast<Node*>(current);
}

// The component must not be null. Its node is set before Refresh, and an empty type name leaves
// the component's existing one alone.
Component* Node::AddComponent(std::unique_ptr<Component> component, std::string typeName) {
    Component* raw = component.get();
    raw->m_node = this;
    if (!typeName.empty()) raw->m_typeName = std::move(typeName);
    m_components.push_back(std::move(component));
    raw->Refresh(true);
    return raw;
}

// Flags the whole subtree although only its top is queued, so a later Destroy on a descendant
// returns early.
void Node::MarkDestroyed() {
    m_pendingDestroy = true;
    for (auto& child : m_children)
        child->MarkDestroyed();
}

void Node::Destroy(Node* node) {
    if (!node || node->m_pendingDestroy) return;
    World* world = World::Current();
    if (!world) {
        Log::Error("Node '" + node->m_name + "' cannot be destroyed: there is no world");
        return;
    }
    node->MarkDestroyed();
    world->QueueDestroy(node);
}

void Node::Destroy(Component* component) {
    if (!component || component->m_pendingDestroy) return;
    World* world = World::Current();
    if (!world) return;
    component->m_pendingDestroy = true;
    world->QueueDestroy(component);
}

// --- rect transform ---

void Node::MarkTransformDirty() {
    // One counter serves all nodes, so versions of different nodes can be compared. It is stamped
    // before the early return, so a node that is already dirty still reports a change.
    m_transformVersion = ++s_transformChanges;
    if (m_worldDirty) return;  // a dirty node's descendants are dirty already
    m_worldDirty = true;
    for (auto& child : m_children)
        child->MarkTransformDirty();
}

void Node::SetAnchorMin(Vector2 v) {
    if (v == m_anchorMin) return;
    m_anchorMin = v;
    MarkTransformDirty();
}

void Node::SetAnchorMax(Vector2 v) {
    if (v == m_anchorMax) return;
    m_anchorMax = v;
    MarkTransformDirty();
}

void Node::SetAnchors(Vector2 min, Vector2 max) {
    // Layout passes set the same anchors every frame; that must not dirty the subtree.
    if (min == m_anchorMin && max == m_anchorMax) return;
    m_anchorMin = min;
    m_anchorMax = max;
    MarkTransformDirty();
}

void Node::SetPivot(Vector2 v) {
    if (v == m_pivot) return;
    m_pivot = v;
    MarkTransformDirty();
}

void Node::SetAnchoredPosition(Vector2 v) {
    if (v == m_anchoredPosition) return;
    m_anchoredPosition = v;
    MarkTransformDirty();
}

void Node::SetSizeDelta(Vector2 v) {
    if (v == m_sizeDelta) return;
    m_sizeDelta = v;
    MarkTransformDirty();
}

void Node::SetLocalScale(Vector2 v) {
    if (v == m_localScale) return;
    m_localScale = v;
    MarkTransformDirty();
}

void Node::SetLocalRotation(float degrees) {
    if (degrees == m_localRotation) return;
    m_localRotation = degrees;
    MarkTransformDirty();
}

// Pivot, scale and rotation are kept; only the rectangle is made to match the parent's.
void Node::Stretch() {
    m_anchorMin = {0.0f, 0.0f};
    m_anchorMax = {1.0f, 1.0f};
    m_sizeDelta = {0.0f, 0.0f};
    m_anchoredPosition = {0.0f, 0.0f};
    MarkTransformDirty();
}

void Node::SetInSafeArea(bool inside) {
    if (inside == m_safeArea) return;
    m_safeArea = inside;
    MarkTransformDirty();
}

// The result is in the parent's local space, whose origin is the parent's pivot; for a root it is
// the canvas, starting at 0, 0. With a 100 by 200 canvas, a top inset of 20 and a bottom one of
// 10, it becomes y 10, height 170. Insets larger than the rectangle give zero size, not a negative
// one.
Rect Node::ParentRect() const {
    const World* world = World::Current();
    Rect rect;
    if (m_parent) {
        rect = m_parent->GetRect();
    } else {
        const Vector2 canvas = world ? world->GetCanvasSize() : World::REFERENCE_CANVAS;
        rect = {0.0f, 0.0f, canvas.x, canvas.y};
    }
    if (m_safeArea && world) {
        const SafeAreaInsets& inset = world->GetSafeArea();
        rect = {rect.x + inset.left, rect.y + inset.bottom,
                std::max(0.0f, rect.width - inset.left - inset.right),
                std::max(0.0f, rect.height - inset.top - inset.bottom)};
    }
    return rect;
}

Vector2 Node::GetSize() const {
    // Anchors together: the size is its own, and the walk up the parents is saved (it runs for
    // every node the draw pass and the pointer visit).
    if (m_anchorMin == m_anchorMax) return m_sizeDelta;
    // Anchors 0 to 1 in a parent 400 wide with a size delta of -20 give a width of 380.
    const Rect parent = ParentRect();
    return Vector2::Scale(m_anchorMax - m_anchorMin, parent.Size()) + m_sizeDelta;
}

// Inverse of GetSize: the anchors' span is subtracted, so asking for 300 across a full 400 parent
// stores -100.
void Node::SetSize(Vector2 size) {
    const Rect parent = ParentRect();
    SetSizeDelta(size - Vector2::Scale(m_anchorMax - m_anchorMin, parent.Size()));
}

Rect Node::GetRect() const {
    const Vector2 size = GetSize();
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

// The anchor point lies between the two anchors at the pivot's fraction. With a parent 400 wide
// and pivoted at its centre, anchors 0 to 1 and a pivot of 0.25, it sits at -200 + 100 = -100, and
// the anchored position is added to that.
Vector2 Node::GetLocalPosition() const {
    const Rect parent = ParentRect();
    const Vector2 anchor = m_anchorMin + Vector2::Scale(m_anchorMax - m_anchorMin, m_pivot);
    return parent.Min() + Vector2::Scale(anchor, parent.Size()) + m_anchoredPosition;
}

// Local and anchored position differ by a fixed offset, so shifting one by the gap shifts the
// other equally.
void Node::SetLocalPosition(Vector2 p) {
    SetAnchoredPosition(m_anchoredPosition + (p - GetLocalPosition()));
}

// Asking the parent first cleans every dirty ancestor, so a clean node never hangs under a dirty
// one; the early return in MarkTransformDirty depends on that. The reference is to the cached
// matrix, which a later rebuild overwrites.
const Affine2& Node::LocalToWorld() const {
    if (m_worldDirty) {
        const Affine2 local = Affine2::TRS(GetLocalPosition(), m_localRotation, m_localScale);
        m_localToWorld = m_parent ? m_parent->LocalToWorld() * local : local;
        m_worldDirty = false;
    }
    return m_localToWorld;
}

// Takes the highest stamp up the chain, because a change to an already dirty parent does not
// restamp its children.
uint64_t Node::GetTransformVersion() const {
    uint64_t version = m_transformVersion;
    for (const Node* n = m_parent; n; n = n->m_parent)
        version = std::max(version, n->m_transformVersion);
    return version;
}

Vector2 Node::GetPosition() const {
    const Affine2& m = LocalToWorld();
    // The pivot is the local origin, so the matrix's translation is where it lands.
    return {m.tx, m.ty};
}

void Node::SetPosition(Vector2 world) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(world) : world);
}

// Multiplies scales per axis and ignores the rotations between them, so it is approximate under
// turned parents with unequal scales.
Vector2 Node::GetLossyScale() const {
    Vector2 scale = m_localScale;
    for (const Node* n = m_parent; n; n = n->m_parent)
        scale = Vector2::Scale(scale, n->m_localScale);
    return scale;
}

// A plain sum of degrees that is not wrapped, so it can pass 360.
float Node::GetWorldRotation() const {
    float rotation = 0.0f;
    for (const Node* n = this; n; n = n->m_parent)
        rotation += n->m_localRotation;
    return rotation;
}

void Node::GetWorldCorners(Vector2 corners[4]) const {
    const Rect r = GetRect();
    const Affine2& m = LocalToWorld();
    corners[0] = m.Apply({r.x, r.y});
    corners[1] = m.Apply({r.x, r.YMax()});
    corners[2] = m.Apply({r.XMax(), r.YMax()});
    corners[3] = m.Apply({r.XMax(), r.y});
}

// Turning changes the box: a 100 by 100 square at 45 degrees gives one about 141 on each side.
Rect Node::GetWorldBounds() const {
    Vector2 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The point is taken into local space, so a turned rectangle is tested exactly, without the empty
// corners GetWorldBounds would include.
bool Node::ContainsWorldPoint(Vector2 world) const {
    return GetRect().Contains(InverseTransformPoint(world));
}

}  // namespace engine

/*
 * Runs the component lifecycle over all scenes: a frame takes a snapshot of the live components,
 * makes their Start, Update and LateUpdate calls, and then carries out the queued destructions.
 * Destroying has two steps, queueing and ProcessDestroyed, because the snapshots hold raw
 * pointers; ProcessDestroyed must not run while one is being walked. StartPending repeats only the
 * Start part, for components that became live since. A changed canvas size or safe area marks
 * every root's transform dirty.
 */
#include "engine/World.h"

#include <algorithm>
#include <cmath>

#include "engine/Component.h"

namespace engine {

// The initializer saves the old current world before the body overwrites it, so the destructor can
// put it back.
World::World() : m_previous(s_current) {
    s_current = this;
}

World::~World() {
    for (const auto& scene : m_scenes) {
        for (const auto& root : scene->Roots())
            Node::Destroy(root.get());
    }
    ProcessDestroyed();
    m_scenes.clear();
    if (s_current == this) s_current = m_previous;
}

Scene* World::CreateScene(const std::string& name) {
    m_scenes.push_back(std::make_unique<Scene>(name));
    Scene* scene = m_scenes.back().get();
    if (!m_activeScene) m_activeScene = scene;
    return scene;
}

Scene* World::GetScene(const std::string& name) const {
    for (const auto& scene : m_scenes) {
        if (scene->GetName() == name) return scene.get();
    }
    return nullptr;
}

void World::SetCanvasSize(Vector2 size) {
    if (size == m_canvasSize) return;
    m_canvasSize = size;
    for (const auto& scene : m_scenes) {
        for (const auto& root : scene->Roots())
            root->MarkTransformDirty();
    }
}

void World::SetSafeArea(const SafeAreaInsets& insets) {
    // NaN and infinity become 0, as do negatives: -5 gives 0, 44 stays 44. A stored NaN would
    // never equal itself, so the check below would mark the roots dirty on each call.
    const auto clean = [](float v) { return std::isfinite(v) ? std::max(0.0f, v) : 0.0f; };
    const SafeAreaInsets safe{clean(insets.left), clean(insets.right), clean(insets.top),
                              clean(insets.bottom)};
    if (safe == m_safeArea) return;
    m_safeArea = safe;
    for (const auto& scene : m_scenes) {
        for (const auto& root : scene->Roots())
            root->MarkTransformDirty();
    }
}

void World::CollectLive(std::vector<Component*>& out) const {
    WalkAll(false, [&](const Node& node) {
        for (const auto& c : node.Components()) {
            if (c->m_live && !c->m_pendingDestroy) out.push_back(c.get());
        }
        return true;
    });
}

void World::RunFrame() {
    // Components created during this frame wait for the next one.
    m_frameList.clear();
    CollectLive(m_frameList);
    // Doomed components get no more calls, even before the frame's end frees them.
    const auto runs = [](const Component* c) {
        return c->m_live && !c->m_pendingDestroy && !c->m_node->IsDestroyed();
    };
    for (Component* c : m_frameList) {
        if (runs(c) && !c->m_started) {
            c->m_started = true;
            c->Start();
        }
    }
    for (Component* c : m_frameList) {
        // A component switched off before its turn in the Start loop and back on later is live but
        // not started, so it is passed over here until it has had its Start.
        if (!c->m_noUpdate && runs(c) && c->m_started) c->Update();
    }
    for (Component* c : m_frameList) {
        if (!c->m_noLateUpdate && runs(c) && c->m_started) c->LateUpdate();
    }
    m_frameList.clear();
    ProcessDestroyed();
}

void World::StartPending() {
    // A Start may activate more; a few rounds settle any real tree.
    for (int round = 0; round < 8 && Component::s_awaitingStart; ++round) {
        // Cleared before the calls, so that a Start that raises it again earns another round.
        Component::s_awaitingStart = false;
        m_frameList.clear();
        CollectLive(m_frameList);
        bool started = false;
        for (Component* c : m_frameList) {
            if (c->m_live && !c->m_started && !c->m_pendingDestroy && !c->m_node->IsDestroyed()) {
                c->m_started = true;
                c->Start();
                started = true;
            }
        }
        m_frameList.clear();
        if (!started) break;
    }
    // Anything left after eight rounds still gets its Start from RunFrame, which checks m_started
    // and not this flag.
    Component::s_awaitingStart = false;
    ProcessDestroyed();
}

void World::QueueDestroy(Node* node) {
    m_destroyNodes.push_back(node);
}

void World::QueueDestroy(Component* component) {
    m_destroyComponents.push_back(component);
}

void World::ProcessDestroyed() {
    // OnDestroy may destroy more; keep going until nothing is queued.
    for (int round = 0; round < 64 && (!m_destroyNodes.empty() || !m_destroyComponents.empty());
         ++round) {
        // Swapped out so that OnDestroy can queue more without disturbing these loops. New entries
        // wait for the next round, or for the next call once 64 rounds are used up.
        std::vector<Component*> components;
        components.swap(m_destroyComponents);
        std::vector<Node*> nodes;
        nodes.swap(m_destroyNodes);

        // Lone components first: their node may be among the nodes freed below.
        for (Component* c : components) {
            Node* node = c->m_node;
            if (node->m_pendingDestroy) continue;  // goes with its node
            c->Refresh(false);
            if (c->m_awoken) c->OnDestroy();
            auto& list = node->m_components;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [c](const auto& p) { return p.get() == c; }),
                       list.end());
        }

        // Only the top-most destroyed nodes; their subtrees go with them.
        std::vector<Node*> tops;
        // With a panel and its child both queued, the child has a doomed ancestor and is dropped;
        // a node queued twice is kept once.
        for (Node* n : nodes) {
            bool underDestroyed = false;
            for (Node* p = n->m_parent; p; p = p->m_parent) {
                if (p->m_pendingDestroy) {
                    underDestroyed = true;
                    break;
                }
            }
            if (!underDestroyed && std::find(tops.begin(), tops.end(), n) == tops.end()) {
                tops.push_back(n);
            }
        }
        for (Node* top : tops) {
            std::vector<Component*> all;
            top->Walk(true, [&](const Node& n) {
                for (const auto& c : n.m_components)
                    all.push_back(c.get());
                return true;
            });
            // Two loops, so that the whole subtree is marked as doomed before the first OnDestroy
            // runs.
            for (Component* c : all) {
                c->m_pendingDestroy = true;
                c->Refresh(false);
            }
            for (Component* c : all) {
                if (c->m_awoken) c->OnDestroy();
            }
            top->m_activeInHierarchy = false;
            // The listener must be called before the detach below, because the nodes are freed
            // when the owning pointer goes out of scope.
            if (m_nodeFreed) {
                top->Walk(true, [&](const Node& n) {
                    m_nodeFreed(&n);
                    return true;
                });
            }
            std::unique_ptr<Node> owned = top->DetachFromParent();
            // A detached root is owned by whoever detached it; everything else is freed here.
        }
    }
}

void World::BroadcastPause(bool paused) {
    // A local list, since a broadcast made during a frame would otherwise change the one RunFrame
    // is walking.
    std::vector<Component*> live;
    CollectLive(live);
    for (Component* c : live) {
        // An earlier handler may have switched this component off since the list was taken.
        if (c->m_live) c->OnApplicationPause(paused);
    }
}

void World::BroadcastQuit() {
    std::vector<Component*> live;
    CollectLive(live);
    for (Component* c : live) {
        if (c->m_live) c->OnApplicationQuit();
    }
}

}  // namespace engine

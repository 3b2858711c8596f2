/*
 * Loads scenes as a small state machine: each Advance runs one stage of an AsyncOperation. Load
 * runs all the stages at once, while LoadAsync queues the operation and each Step moves it on by
 * one. The operation owns the built roots until the last stage hands them to the world.
 */
#include "engine/SceneLoader.h"

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/World.h"

namespace engine {

namespace {
std::vector<std::shared_ptr<AsyncOperation>>& Pending() {
    static std::vector<std::shared_ptr<AsyncOperation>> pending;
    return pending;
}
}  // namespace

// Stages: read the document, build the trees asleep, put them in the world.
void SceneLoader::Advance(AsyncOperation& op) {
    World* world = World::Current();
    switch (op.m_stage) {
        case 0: {
            op.m_document = Templates::LoadDocument("Scenes/" + op.m_name);
            const bool ok = op.m_document && op.m_document->is_object() &&
                            op.m_document->contains("roots") &&
                            (*op.m_document)["roots"].is_array();
            if (!ok) {
                if (op.m_document) Log::Error("Scene '" + op.m_name + "' has no \"roots\" array");
                op.m_failed = true;
                op.m_done = true;
                op.m_progress = 1.0f;
                return;
            }
            op.m_progress = 0.3f;
            break;
        }
        case 1:
            // The operation shares ownership of the document, so it survives a cleared template
            // cache between frames. A root that fails to build is left out and the others still
            // load.
            for (const auto& root : (*op.m_document)["roots"]) {
                auto node = Templates::BuildFromJson(root, "Scenes/" + op.m_name);
                if (node) op.m_roots.push_back(std::move(node));
            }
            op.m_progress = 0.6f;
            break;
        // Does no work: it gives a waiting caller one step at 0.9 before the roots join.
        // Successive steps show 0.3, 0.6, 0.9 and 1.0.
        case 2:
            op.m_progress = 0.9f;
            break;
        default: {
            if (!world) {
                op.m_failed = true;
            } else {
                // The scene is created only now, so a bad document leaves no empty scene behind.
                op.m_scene = world->CreateScene(op.m_name);
                for (auto& root : op.m_roots)
                    Node::Attach(std::move(root), nullptr, op.m_scene);
                op.m_roots.clear();
            }
            op.m_progress = 1.0f;
            op.m_done = true;
            return;
        }
    }
    ++op.m_stage;
}

Scene* SceneLoader::Load(const std::string& name) {
    AsyncOperation op;
    op.m_name = name;
    while (!op.m_done)
        Advance(op);
    return op.m_scene;
}

std::shared_ptr<AsyncOperation> SceneLoader::LoadAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->m_name = name;
    // Nothing is read yet; the first stage runs in a Step.
    Pending().push_back(op);
    return op;
}

void SceneLoader::Step() {
    auto pending = Pending();  // loads may start loads
    for (auto& op : pending) {
        if (!op->m_done) Advance(*op);
    }
    auto& list = Pending();
    // Filters the live list, not the copy, so loads queued during the loop stay and get their
    // first stage in the next Step.
    std::erase_if(list, [](const auto& op) { return op->m_done; });
}

bool SceneLoader::HasPending() {
    return !Pending().empty();
}

void SceneLoader::CancelAll() {
    // A caller may still hold a dropped operation; later Steps no longer advance it, so waiting on
    // its IsDone would not end.
    Pending().clear();
}

}  // namespace engine

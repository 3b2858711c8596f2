/*
 * Searches a scene's roots in order by exact name; the first match wins.
 */
#include "engine/Scene.h"

#include "engine/Node.h"

namespace engine {

// Defined here, where Node is complete, because deleting the roots needs it.
Scene::~Scene() = default;

Node* Scene::FindRoot(const std::string& name) const {
    for (const auto& root : m_roots) {
        if (root->GetName() == name) return root.get();
    }
    return nullptr;
}

}  // namespace engine

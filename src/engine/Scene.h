#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

// A loaded scene: a named list of root objects. Scenes are added to the world one beside the
// other and never unloaded while the game runs.
class Scene {
public:
    explicit Scene(std::string name) : m_name(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& GetName() const { return m_name; }
    size_t GetRootCount() const { return m_roots.size(); }
    Node* GetRoot(size_t index) const { return m_roots[index].get(); }
    const std::vector<std::unique_ptr<Node>>& Roots() const { return m_roots; }
    // A root of this scene by exact name, or null.
    Node* FindRoot(const std::string& name) const;

private:
    friend class Node;
    friend class World;
    std::string m_name;
    std::vector<std::unique_ptr<Node>> m_roots;
};

}  // namespace engine

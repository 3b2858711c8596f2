#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/JsonFwd.h"

namespace engine {

class Component;
class Node;
class Scene;

// Handed to settings readers while a template's tree is being built.
class TemplateContext {
public:
    TemplateContext(std::string path, Node* root) : m_path(std::move(path)), m_root(root) {}
    const std::string& Path() const { return m_path; }
    Node* Root() const { return m_root; }
    // Runs after the whole tree is built and before any component wakes: for settings that
    // refer to other objects of the same template.
    void Defer(std::function<void()> action) { m_deferred.push_back(std::move(action)); }
    // A node of the tree by path below the root ("Panel/Title"); the root for "".
    Node* FindNode(std::string_view path) const;

    // Runs and forgets the deferred actions, in the order they were added.
    void RunDeferred() {
        auto actions = std::move(m_deferred);
        m_deferred.clear();
        for (auto& action : actions)
            action();
    }

private:
    std::string m_path;
    Node* m_root;
    std::vector<std::function<void()>> m_deferred;
};

// Object templates: JSON files describing a node tree, its rect transforms, its components with
// their settings, and nested templates. A node is written as
//
//   { "name": "Play", "active": true, "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
//     "pivot": [0.5, 0.5], "position": [0, 120], "size": [400, 120], "scale": 1,
//     "rotation": 0, "stretch": false,
//     "components": [ { "type": "Image", "picture": "Atlases/UI/Panel", "color": "#ffffffff" } ],
//     "children": [ ... ] }
//
// and a child may be { "template": "Prefabs/UI/Button", ...fields that override its root }. An
// override's components set the settings of the root's component of the same type, or add one;
// its children named like a child of the template change that child the same way, and other
// children are added.
class Templates {
public:
    using Reader = std::function<void(Component&, const Json&, TemplateContext&)>;
    struct ComponentType {
        std::string name;
        std::function<std::unique_ptr<Component>()> create;
        Reader read;
    };

    template <class T>
    static void Register(const std::string& name,
                         std::function<void(T&, const Json&, TemplateContext&)> read = nullptr) {
        Reader reader;
        if (read) {
            reader = [read](Component& c, const Json& j, TemplateContext& ctx) {
                read(static_cast<T&>(c), j, ctx);
            };
        }
        RegisterType({name, [] { return std::make_unique<T>(); }, std::move(reader)});
    }
    static void RegisterType(ComponentType type);
    static const ComponentType* FindType(const std::string& name);
    static std::vector<std::string> RegisteredTypes();

    // Builds the tree detached and asleep; null, with the reason logged, when the template is
    // missing or malformed.
    static std::unique_ptr<Node> Build(std::string_view path);
    static std::unique_ptr<Node> BuildFromJson(const Json& node,
                                               const std::string& pathForMessages);
    // Builds and attaches under `parent` (or as a root of `scene`, or of the active scene),
    // running the lifecycle as for any new object.
    static Node* Instantiate(std::string_view path, Node* parent = nullptr, Scene* scene = nullptr);

    // The parsed template, cached; null when missing or malformed (logged once per call).
    static std::shared_ptr<const Json> LoadDocument(std::string_view path);
    static void ClearCache();

    // Reads the rect and activity fields of a template node onto a node.
    static void ApplyNodeFields(Node& node, const Json& fields);
};

// Registers the engine's own component types (groups, masks, the interface toolkit): the
// toolkit keeps them as one table.
void RegisterEngineComponents();

}  // namespace engine

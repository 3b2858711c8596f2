/*
 * Turns JSON templates into node trees, and keeps the registered component types and a cache of
 * parsed documents behind one mutex. A build has two passes: Builder first makes the nodes and
 * components, laying overrides over nested templates, and only then reads the component settings,
 * so a setting can refer to any node of the finished tree. Work deferred by the settings runs
 * after that. The tree stays detached until Instantiate attaches it. A component type must be
 * registered before a template naming it is built.
 */
#include "engine/Templates.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Resources.h"

namespace engine {

namespace {
constexpr int MAX_NESTING = 16;

struct Registry {
    std::map<std::string, Templates::ComponentType, std::less<>> types;
    std::map<std::string, std::shared_ptr<const Json>, std::less<>> documents;
    std::mutex mutex;
};

Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

// One Builder serves one Build call: m_pending fills as the tree grows and is never cleared.
class Builder {
public:
    // m_stack copies the member because the parameter has been moved from, so m_path must stay
    // declared before m_stack.
    explicit Builder(std::string path) : m_path(std::move(path)), m_stack{m_path} {}

    std::unique_ptr<Node> Build(const Json& root) {
        auto node = BuildNode(root, 0, nullptr);
        if (!node) return nullptr;
        TemplateContext ctx(m_path, node.get());
        // Entries are in the order they were added, so for one component a nested template's
        // settings are read first and the override's after them, on top.
        for (auto& [component, settings] : m_pending)
            ReadSettings(*component, *settings, ctx);
        ctx.RunDeferred();
        return node;
    }

private:
    std::unique_ptr<Node> BuildNode(const Json& j, int depth, Node* parent) {
        if (!j.is_object()) {
            Log::Error("Template '" + m_path + "': a node must be a JSON object");
            return nullptr;
        }
        std::unique_ptr<Node> node;
        std::shared_ptr<const Json> nested;
        if (auto it = j.find("template"); it != j.end() && it->is_string()) {
            const std::string nestedPath = Resources::WithoutExtension(it->get<std::string>());
            // Only templates still being built are on the stack, so siblings may share a template,
            // while A including B including A is refused.
            if (std::find(m_stack.begin(), m_stack.end(), nestedPath) != m_stack.end()) {
                Log::Error("Template '" + m_path + "': '" + nestedPath + "' includes itself");
                return nullptr;
            }
            // depth grows with each child level as well as each nested template, so both count
            // towards this limit.
            if (depth >= MAX_NESTING) {
                Log::Error("Template '" + m_path + "': templates nested too deeply at '" +
                           nestedPath + "'");
                return nullptr;
            }
            nested = Templates::LoadDocument(nestedPath);
            if (!nested) return nullptr;
            m_stack.push_back(nestedPath);
            node = BuildNode(*nested, depth + 1, parent);
            m_stack.pop_back();
            if (!node) return nullptr;
        } else {
            node = Node::CreateDetached(json::String(j, "name", "Node"));
        }
        Templates::ApplyNodeFields(*node, j);
        if (auto it = j.find("components"); it != j.end()) {
            if (!it->is_array()) {
                Log::Error("Template '" + m_path + "': \"components\" must be an array");
            } else {
                std::vector<Component*> matched;
                for (const auto& c : *it)
                    AddComponent(*node, c, nested != nullptr, matched);
            }
        }
        AddChildren(*node, j, depth, nested != nullptr);
        return node;
    }

    // In an override of a nested template, a child without a template of its own that is named
    // like one of the template's children changes that child (its fields, components and, the
    // same way, its children) instead of adding another.
    void AddChildren(Node& node, const Json& j, int depth, bool isOverride) {
        auto it = j.find("children");
        if (it == j.end()) return;
        if (!it->is_array()) {
            Log::Error("Template '" + m_path + "': \"children\" must be an array");
            return;
        }
        for (const auto& c : *it) {
            if (isOverride && c.is_object() && !c.contains("template")) {
                // The parent check turns down a match that is not a direct child, and an entry
                // without a name always adds a new child.
                if (Node* existing = node.Find(json::String(c, "name"));
                    existing && existing->GetParent() == &node && c.contains("name")) {
                    Override(*existing, c, depth + 1);
                    continue;
                }
            }
            auto child = BuildNode(c, depth + 1, &node);
            // A child that could not be built is left out; its siblings still go in.
            if (child) Node::Attach(std::move(child), &node);
        }
    }

    void Override(Node& node, const Json& j, int depth) {
        if (depth >= MAX_NESTING) return;
        Templates::ApplyNodeFields(node, j);
        if (auto it = j.find("components"); it != j.end() && it->is_array()) {
            std::vector<Component*> matched;
            for (const auto& c : *it)
                AddComponent(node, c, true, matched);
        }
        AddChildren(node, j, depth, true);
    }

    void AddComponent(Node& node, const Json& c, bool isOverride,
                      std::vector<Component*>& matched) {
        const std::string type = json::String(c, "type");
        const auto* info = Templates::FindType(type);
        if (!info) {
            Log::Error("Template '" + m_path + "': unknown component type '" + type + "' on '" +
                       node.GetName() + "'");
            return;
        }
        Component* target = nullptr;
        // matched holds the components this list has already claimed, so entries of one type pair
        // up in order: on a node with A, B, A, an override listing A three times changes the first
        // and the third component, then adds a new A.
        if (isOverride) {
            for (const auto& existing : node.Components()) {
                if (existing->TypeName() == type &&
                    std::find(matched.begin(), matched.end(), existing.get()) == matched.end()) {
                    target = existing.get();
                    break;
                }
            }
        }
        if (!target) target = node.AddComponent(info->create(), type);
        matched.push_back(target);
        target->SetEnabled(json::Bool(c, "enabled", target->IsEnabled()));
        // Only pointers are kept, so the JSON behind them, the caller's or a cached document's,
        // must stay alive until Build has read the settings.
        m_pending.emplace_back(target, &c);
    }

    void ReadSettings(Component& component, const Json& settings, TemplateContext& ctx) {
        const auto* info = Templates::FindType(component.TypeName());
        if (!info || !info->read) return;
        // An exception from one component's settings is logged, and the remaining components are
        // still read.
        try {
            info->read(component, settings, ctx);
        } catch (const std::exception& e) {
            Log::Warning("Template '" + m_path + "': bad settings for " + component.TypeName() +
                         " on '" + component.GetNode()->GetName() + "': " + e.what());
        }
    }

    std::string m_path;
    std::vector<std::string> m_stack;  // templates being built, outermost first
    std::vector<std::pair<Component*, const Json*>> m_pending;
};
}  // namespace

Node* TemplateContext::FindNode(std::string_view path) const {
    if (path.empty()) return m_root;
    return m_root ? m_root->Find(path) : nullptr;
}

void Templates::RegisterType(ComponentType type) {
    auto& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    // The name is copied first because the move below takes it along with the type. Registering a
    // name again replaces its entry.
    std::string name = type.name;
    r.types[name] = std::move(type);
}

// The pointer stays good after the lock is released: map entries do not move, and no type is
// erased here.
const Templates::ComponentType* Templates::FindType(const std::string& name) {
    auto& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.types.find(name);
    return it == r.types.end() ? nullptr : &it->second;
}

std::vector<std::string> Templates::RegisteredTypes() {
    auto& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    std::vector<std::string> names;
    for (const auto& [name, type] : r.types)
        names.push_back(name);
    return names;
}

// The text is loaded and parsed outside the lock. Failures are not cached, so a later call tries
// again. A document already handed out outlives ClearCache through its shared_ptr.
std::shared_ptr<const Json> Templates::LoadDocument(std::string_view path) {
    const std::string key = Resources::WithoutExtension(path);
    auto& r = GetRegistry();
    {
        std::lock_guard lock(r.mutex);
        if (auto it = r.documents.find(key); it != r.documents.end()) return it->second;
    }
    const auto text = Resources::LoadText(key);
    if (!text) {
        Log::Error("Template '" + key + "' not found");
        return nullptr;
    }
    if (const std::string fault = JsonDepthFault(*text); !fault.empty()) {
        Log::Error("Template '" + key + "' is not valid JSON: " + fault);
        return nullptr;
    }
    // The last argument turns exceptions off, so bad text gives a discarded value to test for.
    auto doc = std::make_shared<Json>(Json::parse(*text, nullptr, false));
    if (doc->is_discarded()) {
        Log::Error("Template '" + key + "' is not valid JSON");
        return nullptr;
    }
    std::lock_guard lock(r.mutex);
    r.documents[key] = doc;
    return doc;
}

void Templates::ClearCache() {
    auto& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    r.documents.clear();
}

// Missing fields fall back on the node's present values, so the same code serves a new node and an
// override that changes a single field.
void Templates::ApplyNodeFields(Node& node, const Json& j) {
    if (!j.is_object()) return;
    if (auto it = j.find("name"); it != j.end() && it->is_string())
        node.SetName(it->get<std::string>());
    // Stretch comes first so that anchors, position or size given in the same object are applied
    // over it.
    if (json::Bool(j, "stretch", false)) node.Stretch();
    node.SetAnchors(json::Vec2(j, "anchorMin", node.GetAnchorMin()),
                    json::Vec2(j, "anchorMax", node.GetAnchorMax()));
    node.SetPivot(json::Vec2(j, "pivot", node.GetPivot()));
    node.SetAnchoredPosition(json::Vec2(j, "position", node.GetAnchoredPosition()));
    node.SetSizeDelta(json::Vec2(j, "size", node.GetSizeDelta()));
    // A scale may be a single number or a vector, so the type decides how it is read.
    if (auto it = j.find("scale"); it != j.end() && it->is_number()) {
        node.SetLocalScale(json::AsFloat(*it, 1.0f));
    } else {
        node.SetLocalScale(json::Vec2(j, "scale", node.GetLocalScale()));
    }
    node.SetLocalRotation(json::Float(j, "rotation", node.GetLocalRotation()));
    node.SetInSafeArea(json::Bool(j, "safeArea", node.IsInSafeArea()));
    node.SetActive(json::Bool(j, "active", node.IsActiveSelf()));
}

std::unique_ptr<Node> Templates::BuildFromJson(const Json& node,
                                               const std::string& pathForMessages) {
    return Builder(pathForMessages).Build(node);
}

std::unique_ptr<Node> Templates::Build(std::string_view path) {
    auto doc = LoadDocument(path);
    if (!doc) return nullptr;
    // Nested paths are compared without their extension, so this one must lose its own too, or a
    // template that includes itself would not be recognised at the first inclusion.
    return BuildFromJson(*doc, Resources::WithoutExtension(path));
}

Node* Templates::Instantiate(std::string_view path, Node* parent, Scene* scene) {
    auto node = Build(path);
    if (!node) return nullptr;
    // Attaching comes last, so a failed build leaves parent and scene untouched.
    return Node::Attach(std::move(node), parent, scene);
}

}  // namespace engine

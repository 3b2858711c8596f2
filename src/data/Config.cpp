/*
 * Flattens JSON settings into a map from dotted keys to raw nodes, and holds the checks and
 * conversions that turn such a node into a typed value. Loading a resource starts from an empty
 * store, whereas parsing a node or text adds to what is there, with later values replacing earlier
 * ones. Warnings about bad values share one set of keys, so a key is reported once until the next
 * reset.
 */
#include "data/Config.h"

#include <cctype>

#include "data/JSONUtils.h"
#include "engine/Log.h"
#include "engine/Singletons.h"
#include "util/Format.h"

namespace tessel {

namespace {
// The fold adds an empty cache for each listed type, keyed by its type_index; emplace leaves an
// entry that already exists alone.
template <class... T>
void AddCaches(auto& caches) {
    (caches.emplace(std::type_index(typeid(T)),
                    typename std::remove_reference_t<decltype(caches)>::mapped_type{}),
     ...);
}
}  // namespace

// The instance is built on the first call and the pointer stays valid afterwards, since the
// registered reset empties its contents and not the object.
Config* Config::Made() {
    static Config config;
    [[maybe_unused]] static const bool once = engine::Singletons::Register(
        "Config", engine::Singletons::Lifetime::RUN, [] { config.Reset(); });
    return &config;
}

void Config::Reset() {
    m_rawValues.clear();
    m_typedValues.clear();
    m_typedArrays.clear();
    m_warnedKeys.clear();
    // Clearing the maps also removed the per-type slots, so they have to be put back here.
    AddCaches<int, std::string, float, bool, engine::Vector2, engine::Vector3, engine::Color>(
        m_typedValues);
    AddCaches<int, std::string, float, bool, engine::Vector2, engine::Vector3, engine::Color>(
        m_typedArrays);
}

bool Config::Load(std::string_view path) {
    // Runs before the read, so a failed load leaves the store empty and not filled with the
    // previous settings.
    Reset();
    JSONNode root;
    try {
        root = JSONUtils::LoadResource(path);
    } catch (const std::exception& e) {
        engine::Log::Warning(Format("Configuration '{0}' could not be read: {1}", path, e.what()));
        return false;
    }
    if (root == nullptr) {
        engine::Log::Warning(Format("Configuration '{0}' was not found", path));
        return false;
    }
    return ParseConfig(root);
}

bool Config::ParseConfig(const JSONNode& root) {
    if (root == nullptr) return false;
    ParseSection(root, "");
    return true;
}

bool Config::ParseConfig(std::string_view text) {
    if (text.empty()) return false;
    try {
        return ParseConfig(JSONNode::Parse(text));
    } catch (const JSONParseError& e) {
        engine::Log::Warning(Format("Configuration text could not be read: {0}", e.what()));
        return false;
    }
}

void Config::ParseSection(const JSONNode& node, const std::string& prefix) {
    for (const auto& [key, child] : node) {
        // Keys starting with # or // serve as comments, and everything nested below them is
        // skipped too.
        if (key.empty() || key.starts_with("#") || key.starts_with("//")) continue;
        // A null sets nothing, so a value stored earlier under the same key stays.
        if (child == nullptr) continue;
        // For example, {"ads": {"delay": 5, "#note": "x"}} yields the single key "ads.delay" with
        // the value 5.
        const std::string fullKey =
            prefix.empty() ? std::string(key) : prefix + "." + std::string(key);
        if (child.IsObject()) {
            ParseSection(child, fullKey);
        } else {
            // Arrays land here whole, under one key. A literal "a.b" and a b nested in a share a
            // key, and the last one read wins.
            m_rawValues.insert_or_assign(fullKey, child);
        }
    }
}

int Config::GetClampedValue(std::string_view key, int defaultValue, int min, int max) {
    const int value = GetValue(key, defaultValue);
    // std::clamp is undefined when the upper bound is below the lower, so min wins: 5 to 3 becomes
    // 5 to 5. With 1 to 10, a value of 12 gives 10.
    const int clamped = std::clamp(value, min, std::max(min, max));
    if (clamped != value && m_warnedKeys.emplace(key).second) {
        // No raw entry means the default itself lay outside the range.
        const auto raw = m_rawValues.find(key);
        engine::Log::Warning(Format(
            "The setting '{0}' is {1}, outside {2} to {3}; {4} is used", key,
            raw == m_rawValues.end() ? "missing" : raw->second.ToString(-1), min, max, clamped));
    }
    return clamped;
}

void Config::WarnWrongType(std::string_view key, const char* wanted) {
    if (!m_warnedKeys.emplace(key).second) return;
    const auto raw = m_rawValues.find(key);
    engine::Log::Warning(Format("The setting '{0}' is {1}, not {2}; its default is used", key,
                                raw == m_rawValues.end() ? "missing" : raw->second.ToString(-1),
                                wanted));
}

bool Config::IsNumeric(const JSONNode& node) {
    double ignored = 0.0;
    // Text that parses as a number, such as "12.5", counts as numeric.
    return node.IsNumber() || (node.IsString() && ParseDouble(node.Value(), ignored));
}

bool Config::IsSwitch(const JSONNode& node) {
    if (!node.IsString()) return node.IsBool() || node.IsNumber();
    std::string text = node.Value();
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // "TRUE" passes, while the strings "yes" and "1" do not; a bare number was accepted above.
    return text == "true" || text == "false";
}

bool Config::IsScalar(const JSONNode& node) {
    return node.IsString() || node.IsNumber() || node.IsBool();
}

// The scalar overloads always report success, so whether the node suits the type has to be checked
// beforehand.
bool Config::Convert(const JSONNode& node, int& out) {
    out = node.AsInt();
    return true;
}

bool Config::Convert(const JSONNode& node, std::string& out) {
    out = node.Value();
    return true;
}

bool Config::Convert(const JSONNode& node, float& out) {
    out = node.AsFloat();
    return true;
}

bool Config::Convert(const JSONNode& node, bool& out) {
    out = node.AsBool();
    return true;
}

// A node that cannot be decoded gives false and leaves out untouched, as the throw comes before
// the assignment.
bool Config::Convert(const JSONNode& node, engine::Vector2& out) {
    try {
        out = JSONUtils::DecodeVector2(node, engine::Vector2(0.0f, 0.0f));
        return true;
    } catch (const DecodeError&) {
        return false;
    }
}

bool Config::Convert(const JSONNode& node, engine::Vector3& out) {
    try {
        out = JSONUtils::DecodeVector3(node, engine::Vector3(0.0f, 0.0f, 0.0f));
        return true;
    } catch (const DecodeError&) {
        return false;
    }
}

bool Config::Convert(const JSONNode& node, engine::Color& out) {
    try {
        out = JSONUtils::DecodeColor(node, engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
        return true;
    } catch (const DecodeError&) {
        return false;
    }
}

}  // namespace tessel

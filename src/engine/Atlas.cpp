/*
 * Turns atlas JSON into PictureInfo records and keeps them by atlas path. A lookup takes the
 * cache's lock, lets LoadAtlas parse the file on first use, and hands out plain pointers to the
 * cached records. The cache owns those records, so the pointers hold only until ClearCache.
 */
#include "engine/Atlas.h"

#include <map>
#include <mutex>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

namespace {
struct AtlasData {
    bool ok = false;
    std::vector<std::unique_ptr<PictureInfo>> pictures;
};

struct AtlasCache {
    std::mutex mutex;
    std::map<std::string, AtlasData, std::less<>> atlases;
};

AtlasCache& Pictures() {
    static AtlasCache cache;
    return cache;
}

// The caller must hold the cache's mutex, as nothing is locked here. The returned reference stays
// good while further atlases are added, because std::map does not move its elements.
const AtlasData& LoadAtlas(const std::string& atlasPath) {
    auto& cache = Pictures();
    if (auto it = cache.atlases.find(atlasPath); it != cache.atlases.end()) return it->second;
    AtlasData data;
    const auto text = Resources::LoadText(atlasPath);
    const bool tooDeep = text && !JsonDepthFault(*text).empty();
    // With exceptions turned off, a syntax error comes back as a discarded value, which the checks
    // below turn into a log entry.
    const Json doc = text && !tooDeep ? Json::parse(*text, nullptr, false) : Json();
    if (!text) {
        Log::Error("Atlas '" + atlasPath + "' not found");
    } else if (tooDeep) {
        Log::Error("Atlas '" + atlasPath + "' is malformed: " + JsonDepthFault(*text));
    } else if (doc.is_discarded() || !doc.is_object() || !doc.contains("pictures") ||
               !doc["pictures"].is_object()) {
        Log::Error("Atlas '" + atlasPath + "' is malformed: it needs a \"pictures\" object");
    } else {
        data.ok = true;
        for (const auto& [name, def] : doc["pictures"].items()) {
            auto info = std::make_unique<PictureInfo>();
            info->atlas = atlasPath;
            info->name = name;
            info->path = atlasPath + "/" + name;
            info->definition = std::make_shared<const Json>(def);
            Vector2 size = json::Vec2(def, "size", {0, 0});
            // A non-zero "size" wins; otherwise the last two rect numbers are used, so [10, 20,
            // 64, 32] gives 64 by 32. A rect without exactly four entries leaves the size at zero.
            if (size == Vector2{} && def.contains("rect")) {
                Vector2 wh = {0, 0};
                if (def["rect"].is_array() && def["rect"].size() == 4) {
                    // A word where a number belongs reads as 0, not as a crash.
                    const auto num = [](const Json& v) { return json::AsFloat(v, 0.0f); };
                    wh = {num(def["rect"][2]), num(def["rect"][3])};
                }
                size = wh;
            }
            info->size = size;
            if (auto s = def.find("slice"); s != def.end() && s->is_array() && s->size() == 4) {
                for (size_t i = 0; i < 4; ++i)
                    info->slice[i] = json::AsFloat((*s)[i], 0.0f);
            }
            data.pictures.push_back(std::move(info));
        }
    }
    // A failed atlas is stored too, with no pictures, so it is read and logged once until the
    // cache is cleared.
    return cache.atlases.emplace(atlasPath, std::move(data)).first->second;
}
}  // namespace

const PictureInfo* Atlases::Find(std::string_view picturePath) {
    const std::string path = Resources::WithoutExtension(picturePath);
    // The last slash parts atlas from picture: "UI/Icons/Star" looks for "Star" in "UI/Icons". A
    // path without a slash finds nothing and logs nothing.
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return nullptr;
    auto& cache = Pictures();
    std::lock_guard lock(cache.mutex);
    const AtlasData& atlas = LoadAtlas(path.substr(0, slash));
    const std::string_view name = std::string_view(path).substr(slash + 1);
    for (const auto& p : atlas.pictures) {
        if (p->name == name) return p.get();
    }
    return nullptr;
}

std::vector<const PictureInfo*> Atlases::List(std::string_view atlasPath) {
    auto& cache = Pictures();
    std::lock_guard lock(cache.mutex);
    std::vector<const PictureInfo*> list;
    for (const auto& p : LoadAtlas(Resources::WithoutExtension(atlasPath)).pictures)
        list.push_back(p.get());
    return list;
}

void Atlases::ClearCache() {
    auto& cache = Pictures();
    std::lock_guard lock(cache.mutex);
    cache.atlases.clear();
}

}  // namespace engine

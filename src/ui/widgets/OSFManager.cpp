/*
 * Reads the effect list, fills a pool for each effect that asks for one, and plays effects out of
 * those pools. Init stores the entries in m_properties and has Cache create the instances under
 * this manager's node. Play takes the first ready instance of a pool, and the instance goes back
 * to rest by itself, so nothing has to be returned. PlayInWorldPosition only converts the position
 * and then calls Play.
 */
#include "ui/widgets/OSFManager.h"

#include <algorithm>
#include <exception>

#include "audio/AudioData.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "util/Format.h"

namespace tessel {

// The first manager made becomes the shared instance; a later one leaves it alone, and the
// destructor clears the pointer only if it is its own.
OSFManager::OSFManager() {
    if (!instance) instance = this;
}

OSFManager::~OSFManager() {
    if (instance == this) instance = nullptr;
}

// Entries are gathered in a local map, so a failed read leaves m_properties and m_initialized as
// they were. A failure is logged and not passed on to the caller.
void OSFManager::Init() {
    std::map<std::string, OSFProperties> properties;
    try {
        std::vector<DuplicateKey> duplicates;
        const JSONNode root = LoadKeepingFirstKeys(FILE_NAME, duplicates);
        if (!root.IsObject()) {
            engine::Log::Warning(Format("Could not read the one-shot effects from {0}", FILE_NAME));
            return;
        }
        for (const DuplicateKey& duplicate : duplicates) {
            if (duplicate.object == "osfs")
                engine::Log::Warning(
                    Format("Multiple definitions found for OSF ID '{0}'", duplicate.key));
        }
        for (const auto& [id, effect] : root["osfs"]) {
            OSFProperties entry;
            entry.path = effect["path"].AsString();
            entry.cacheSize = effect["cacheSize"].AsInt();
            properties.emplace(std::string(id), std::move(entry));
        }
    } catch (const std::exception& e) {
        engine::Log::Warning(
            Format("Could not read the one-shot effects from {0}: {1}", FILE_NAME, e.what()));
        return;
    }
    // Must come before the loop, because Cache looks the template path up in m_properties.
    m_properties = std::move(properties);
    for (const auto& [id, entry] : m_properties) {
        if (entry.cacheSize > 0) Cache(id, entry.cacheSize);
    }
    m_initialized = true;
}

// Adds up to `count` instances to the pool and returns the last one made, which Play uses when it
// needs one more. Null means an unknown id, a count of 0 or less, or that not even the first could
// be built.
OSF* OSFManager::Cache(const std::string& id, int count) {
    const auto found = m_properties.find(id);
    if (count <= 0 || found == m_properties.end()) return nullptr;
    auto& pool = m_osfs[id];
    OSF* last = nullptr;
    for (int i = 0; i < count; ++i) {
        OSF* osf = OSF::Create(found->second.path, GetNode());
        // The remaining rounds would use the same path, so the loop ends at the first failure;
        // instances made before it stay in the pool.
        if (!osf) break;
        pool.emplace_back(osf);
        last = osf;
    }
    return last;
}

std::vector<OSF*> OSFManager::Pool(const std::string& id) const {
    std::vector<OSF*> pool;
    if (const auto found = m_osfs.find(id); found != m_osfs.end()) {
        for (const auto& osf : found->second) {
            // References whose instance no longer exists are left out, so the result can be
            // shorter than the stored pool.
            if (OSF* o = osf.Get()) pool.push_back(o);
        }
    }
    return pool;
}

OSF* OSFManager::Play(const std::string& id, engine::Node* parent, engine::Vector3 pos, float delay,
                      const std::optional<std::vector<std::string>>& texts, bool create) {
    if (id.empty()) return nullptr;
    const auto found = m_osfs.find(id);
    if (found == m_osfs.end()) return nullptr;
    OSF* chosen = nullptr;
    for (const auto& osf : found->second) {
        if (OSF* o = osf.Get(); o && o->ready()) {
            chosen = o;
            break;
        }
    }
    if (!chosen && create) chosen = Cache(id, 1);
    if (!chosen) return nullptr;
    chosen->Play(pos, parent, delay, texts);
    return chosen;
}

// The interface is drawn straight onto the canvas, so the main camera's viewport is the
// canvas: a world point's viewport position is its share of the canvas size.
OSF* OSFManager::PlayInWorldPosition(const std::string& id, engine::Node* parent,
                                     engine::Vector3 worldPos, float delay,
                                     const std::optional<std::vector<std::string>>& texts,
                                     bool create, bool clamp) {
    const engine::Vector2 canvas = engine::World::Current()
                                       ? engine::World::Current()->GetCanvasSize()
                                       : engine::World::REFERENCE_CANVAS;
    // Example: x = 750 on a canvas 1000 wide is a share of 0.75. A canvas without size gives 0.5,
    // the middle, and avoids dividing by zero.
    float x = canvas.x > 0.0f ? worldPos.x / canvas.x : 0.5f;
    float y = canvas.y > 0.0f ? worldPos.y / canvas.y : 0.5f;
    // The limits apply to the share of the canvas, before it is mapped onto the parent: a share of
    // 0.99 across becomes 0.9.
    if (clamp) {
        x = std::clamp(x, 0.1f, 0.9f);
        y = std::clamp(y, 0.15f, 0.85f);
    }
    const engine::Vector2 size = parent ? parent->GetSize() : canvas;
    // Turns the share into an offset from the middle of the parent: 0.75 in a parent 400 wide
    // gives 0.75 * 400 - 200 = 100.
    return Play(id, parent, {x * size.x - size.x / 2.0f, y * size.y - size.y / 2.0f, 0.0f}, delay,
                texts, create);
}

void OSFManager::Stop() {
    if (!m_initialized) return;
    for (auto& [id, pool] : m_osfs) {
        for (auto& osf : pool) {
            // Caught per instance, so one that fails does not keep the rest from being stopped.
            try {
                if (OSF* o = osf.Get()) o->Stop();
            } catch (const std::exception& e) {
                engine::Log::Warning(
                    Format("Could not stop a one-shot effect '{0}': {1}", id, e.what()));
            }
        }
    }
}

}  // namespace tessel

#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Instance.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "startup/ManagerBase.h"
#include "ui/widgets/OSF.h"

namespace tessel {

// Where a one-shot effect's template is and how many instances are made in advance.
struct OSFProperties {
    std::string path;   // template path, no extension, no leading "/"
    int cacheSize = 0;  // instances created at Init
};

// Plays one-shot effects by identifier from pools of ready instances made at start-up from
// "JSON/UI/OSF.json": { "osfs": { "<id>": { "path": "...", "cacheSize": N }, ... } }.
class OSFManager : public ManagerBase {
public:
    static constexpr const char* FILE_NAME = "JSON/UI/OSF.json";

    static inline engine::Instance<OSFManager> instance{"OSFManager"};

    OSFManager();
    ~OSFManager() override;

    void Init() override;

    // A ready instance of `id` played under `parent` at anchored position (pos.x, pos.y); with
    // `create`, a new instance joins the pool when none is ready. Null when nothing plays.
    OSF* Play(const std::string& id, engine::Node* parent, engine::Vector3 pos, float delay = 0.0f,
              const std::optional<std::vector<std::string>>& texts = std::nullopt,
              bool create = false);
    // The same at a world position, placed within `parent`'s rectangle; with `clamp`, kept away
    // from the screen's edges.
    OSF* PlayInWorldPosition(const std::string& id, engine::Node* parent, engine::Vector3 worldPos,
                             float delay = 0.0f,
                             const std::optional<std::vector<std::string>>& texts = std::nullopt,
                             bool create = false, bool clamp = true);
    // Every playing instance back to rest.
    void Stop();

    const std::map<std::string, OSFProperties>& Properties() const { return m_properties; }
    // The pool of an effect (empty for an unknown one).
    std::vector<OSF*> Pool(const std::string& id) const;

private:
    OSF* Cache(const std::string& id, int count);

    std::map<std::string, OSFProperties> m_properties;
    std::map<std::string, std::vector<engine::Ref<OSF>>> m_osfs;
};

}  // namespace tessel

#pragma once

#include <string>

#include "engine/FrontEnd.h"

namespace platform {

// The desktop install-attribution service: every event becomes one JSON line of
// "attribution.jsonl" in the player's data folder, values as text in the order they came:
//
//   {"event":"i_ad","time":"2026-12-23T03:40:00.123Z",
//    "values":{"i_action":"shown","ad_type":"banner","ad_source":"house_ads"}}
class FileAttributionService final : public engine::services::IAttributionService {
public:
    static constexpr const char* FILE_NAME = "attribution.jsonl";

    void RecordEvent(std::string_view name,
                     const engine::services::AttributionValues& values) override;

    // The file's path in the current data folder.
    static std::string FilePath();

private:
    bool m_warned = false;
};

}  // namespace platform

#pragma once

#include <functional>
#include <string>

namespace platform {

struct WebOptions {
    std::string resourceRoot;
    std::string dataDir = "/data";  // mounted on IndexedDB by the page before the game starts
    std::string startScene = "Start";
};

// Starts the game in the page's canvas and hands the frame loop to the browser: from then on
// the browser calls the game's one per-frame step once per animation frame. `boot` loads the
// first scene once the engine exists. Returns only when the page cannot run the game (no
// WebGL), with the process status; the reason is on the page.
int RunWeb(const WebOptions& options, const std::function<void(const std::string&)>& boot);

}  // namespace platform

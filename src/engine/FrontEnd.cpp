#include "engine/FrontEnd.h"

#include "engine/Singletons.h"

namespace engine::services {

namespace {
Table s_installed;
}

void Install(const Table& table) {
    // The host installs the services around the engine, so they go with the launch, not the run.
    [[maybe_unused]] static const bool once = Singletons::Register(
        "Services", Singletons::Lifetime::LAUNCH, [] { s_installed = Table{}; });
    s_installed = table;
}

const Table& Installed() {
    return s_installed;
}

}  // namespace engine::services

#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Everything that lives for the whole process (singletons, caches, switches a launch sets) says
// here how it is put back as a new process has it, so one process can run the game again and
// again (test after test, a second launch) and never see the last run's state.
//
// Two lifetimes:
//   RUN     what the game makes or changes while an engine runs (the profile and configuration in
//           memory, the shared random generator, a fade in progress). The engine instance owns it:
//           when the engine goes, ResetRun puts it all back.
//   LAUNCH  what the host hands in around the engine (the first screen, the outside services, the
//           plain-profile switch) or reads once it has gone (the bot's verdict). It outlives the
//           engine; the host resets it between launches with ResetAll (the test binary does so
//           after every test).
//
// State registers itself where it is made or first changed, once; registering a name again
// does nothing. Resets run in the order of registration, so what registered later (and may
// read what came earlier, as the profile reads the configuration) is put back last.
class Singletons {
public:
    enum class Lifetime { RUN, LAUNCH };
    using Reset = std::function<void()>;

    // True, so it can initialise a function's static: `static const bool once = Register(...)`.
    static bool Register(std::string_view name, Lifetime lifetime, Reset reset);

    // Every reset of the RUN lifetime (the engine calls this as it goes).
    static void ResetRun();
    // Every reset of both lifetimes.
    static void ResetAll();

    // The registered names of a lifetime, in order (for tests and diagnostics).
    static std::vector<std::string> Names(Lifetime lifetime);
};

}  // namespace engine

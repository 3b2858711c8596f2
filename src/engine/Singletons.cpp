/*
 * Keeps one process-wide list of named reset functions behind a mutex and runs them in the order
 * they were registered. Entries stay listed after a reset, so callers' once-only statics need not
 * register again for the next run.
 */
#include "engine/Singletons.h"

#include <mutex>
#include <utility>

namespace engine {

namespace {
struct Entry {
    std::string name;
    Singletons::Lifetime lifetime;
    Singletons::Reset reset;
};

struct SingletonRegistry {
    std::mutex mutex;
    std::vector<Entry> entries;
};

SingletonRegistry& Entries() {
    static SingletonRegistry registry;
    return registry;
}

void Run(bool launchToo) {
    // A copy, so a reset may register something it touches for the first time.
    std::vector<Entry> entries;
    {
        SingletonRegistry& registry = Entries();
        const std::lock_guard lock(registry.mutex);
        entries = registry.entries;
    }
    // The lock is released by now: a reset that calls Register takes the same mutex, which is not
    // recursive.
    for (const Entry& entry : entries) {
        if (launchToo || entry.lifetime == Singletons::Lifetime::RUN) entry.reset();
    }
}
}  // namespace

bool Singletons::Register(std::string_view name, Lifetime lifetime, Reset reset) {
    SingletonRegistry& registry = Entries();
    const std::lock_guard lock(registry.mutex);
    // A repeated name keeps the first lifetime and reset; the new ones are dropped.
    for (const Entry& entry : registry.entries) {
        if (entry.name == name) return true;
    }
    registry.entries.push_back({std::string(name), lifetime, std::move(reset)});
    return true;
}

void Singletons::ResetRun() {
    Run(false);
}

void Singletons::ResetAll() {
    Run(true);
}

std::vector<std::string> Singletons::Names(Lifetime lifetime) {
    SingletonRegistry& registry = Entries();
    const std::lock_guard lock(registry.mutex);
    std::vector<std::string> names;
    for (const Entry& entry : registry.entries) {
        if (entry.lifetime == lifetime) names.push_back(entry.name);
    }
    return names;
}

}  // namespace engine

#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Log.h"

namespace engine {

// The one way a manager is reached: `static inline engine::Instance<X> instance{"X"};`.
//
// A manager sets it to itself when it starts and back to null when it goes. `instance->` and
// `*instance` are for subsystems that must be running: when it is not, the game stops at once
// with "<name> is not started" in the log, instead of a feature quietly doing nothing. Where a
// subsystem is truly optional (a test scene, the designers' play screen), the caller asks first
// with `if (X::instance)`, or takes the plain pointer (`X* x = X::instance;`), which may be null.
//
// A subsystem that is always there (made on first use) passes its maker instead of being set.
template <class T>
class Instance {
public:
    using Maker = T* (*)();

    constexpr explicit Instance(const char* name, Maker maker = nullptr)
        : m_name(name), m_maker(maker) {}

    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    Instance& operator=(T* subsystem) {
        m_subsystem = subsystem;
        return *this;
    }
    Instance& operator=(std::nullptr_t) {
        m_subsystem = nullptr;
        return *this;
    }
    // Forgets the running subsystem (a test's fresh start).
    void Reset() { m_subsystem = nullptr; }

    // The running subsystem, or null.
    T* get() const { return m_maker ? m_maker() : m_subsystem; }
    operator T*() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

    // The running subsystem; stops the game when there is none.
    T* operator->() const { return Started(); }
    T& operator*() const { return *Started(); }

    const char* name() const { return m_name; }

private:
    T* Started() const {
        T* subsystem = get();
        if (!subsystem) NotStarted(m_name);
        return subsystem;
    }

    [[noreturn]] static void NotStarted(const char* name) {
        // The log may go to a file or a test's capture: the console hears it too.
        Log::Error(std::string(name) + " is not started");
        std::fprintf(stderr, "%s is not started\n", name);
        std::abort();
    }

    const char* m_name;
    Maker m_maker;
    T* m_subsystem = nullptr;
};

}  // namespace engine

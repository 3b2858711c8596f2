#pragma once

#include "engine/Component.h"
#include "engine/JsonFwd.h"
#include "engine/Templates.h"

namespace tessel {

// Base of every singleton manager of the "Main" scene. The start-up sequence calls Init of each
// manager once, one per frame, in ascending initialisation priority, after the configuration and
// the profile are loaded; a manager may rely on another one only if that one comes earlier.
class ManagerBase : public engine::Component {
public:
    // The manager's own initialisation; it sets m_initialized when it has finished.
    virtual void Init() = 0;

    bool initialized() const { return m_initialized; }
    int initializationPriority() const { return m_initializationPriority; }

    // Three-way comparison for sorting in ascending priority; 0 when either is missing.
    static int Sort(const ManagerBase* manager1, const ManagerBase* manager2);

    // Reads the per-object setting "initializationPriority" of a template.
    static void ReadSettings(ManagerBase& manager, const engine::Json& settings);

    // Registers a manager type whose template settings are the priority plus its own.
    template <class T>
    static void Register(
        const std::string& name,
        std::function<void(T&, const engine::Json&, engine::TemplateContext&)> read = nullptr) {
        engine::Templates::Register<T>(
            name, [read](T& manager, const engine::Json& j, engine::TemplateContext& ctx) {
                ReadSettings(manager, j);
                if (read) read(manager, j, ctx);
            });
    }

protected:
    int m_initializationPriority = 0;
    bool m_initialized = false;
};

}  // namespace tessel

/*
 * Gives the engine tests a headless engine and a component that writes each life-cycle hook it
 * receives to a shared journal. Tests build an EngineFixture, create nodes with Recorder
 * components in code or from templates, step the engine and compare the journal with the expected
 * order.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "TestFolders.h"
#include "engine/Component.h"
#include "engine/JsonFwd.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "platform/headless/Headless.h"

namespace enginetest {

// Every hook a Recorder sees, as "tag:Hook".
inline std::vector<std::string>& Journal() {
    // Being a static inside an inline function, this is one list for the whole test program,
    // whichever source file asks for it.
    static std::vector<std::string> journal;
    return journal;
}

class Recorder : public engine::Component {
public:
    explicit Recorder(std::string t = "?") : tag(std::move(t)) {}
    std::string tag;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    void Note(const char* hook) { Journal().push_back(tag + ":" + hook); }
};

inline void RegisterRecorder() {
    engine::Templates::Register<Recorder>(
        "Recorder", [](Recorder& r, const engine::Json& j, engine::TemplateContext&) {
            // A template without a tag keeps the current one, "?" by default.
            r.tag = engine::json::String(j, "tag", r.tag);
        });
}

// A headless engine over the engine's test resources.
struct EngineFixture {
    platform::Headless headless{
        {TESSEL_TEST_DATA_DIR "/engine", test_support::FreshDataDir("engine-tests")}};
    EngineFixture() {
        // The journal outlives every fixture, so hooks noted by an earlier engine, including its
        // teardown, would otherwise show up here.
        Journal().clear();
        RegisterRecorder();
    }
};

}  // namespace enginetest

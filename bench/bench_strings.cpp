/*
 * Times a change of language with many labels on show. The string manager is set up first, then
 * the labels, and one frame is run before the loop switches languages back and forth.
 */
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Label.h"
#include "game/Game.h"
#include "localisation/MenuLocalization.h"
#include "localisation/StringManager.h"
#include "platform/headless/Headless.h"

namespace {

// Another language loaded from the shipped string files while 200 localised labels are
// active; every label takes its new text.
void BM_LanguageSwitch(benchmark::State& state) {
    // The process id in the name keeps two runs at the same time out of each other's folder.
    const std::string data = std::filesystem::temp_directory_path() /
                             ("tessel-bench-strings-" + std::to_string(::getpid()));
    {
        // Lives in an inner block so that the platform is gone before its data folder is removed.
        platform::Headless headless({TESSEL_BENCH_RESOURCES, data});
        engine::Log::SetMinimumLevel(engine::LogLevel::WARNING);
        tessel::RegisterGameComponents();
        auto* strings = engine::Node::Create("Strings")->AddComponent<tessel::StringManager>();
        strings->SetUseProfile(false);
        strings->Init();
        const char* ids[] = {"mode-name-basic", "play-button-hint", "start-tagline", "consent-text",
                             "basic-world-01-name"};
        std::vector<engine::Label*> labels;
        for (int i = 0; i < 200; ++i) {
            engine::Node* node = engine::Node::Create("Label" + std::to_string(i));
            node->SetSize({600, 200});
            auto* label = node->AddComponent<engine::Label>();
            // Each label starts with a string id as its text, 40 labels to each of the five ids,
            // and gets its localisation component only afterwards.
            label->SetText(ids[i % 5]);
            node->AddComponent<tessel::MenuLocalization>();
            labels.push_back(label);
        }
        headless.Step();
        const char* languages[] = {"de", "ru"};
        int turn = 0;
        for (auto _ : state) {
            // German and Russian take turns, so each load brings in a language other than the
            // current one.
            strings->LoadLanguage(languages[turn++ % 2]);
            benchmark::DoNotOptimize(labels.back()->GetText().data());
        }
        // A label that still shows its id was never translated, and the timing would mean nothing.
        if (labels[0]->GetText() == "mode-name-basic") state.SkipWithError("labels not refreshed");
        engine::Log::SetMinimumLevel(engine::LogLevel::INFO);
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_LanguageSwitch)->Unit(benchmark::kMicrosecond);

}  // namespace

/*
 * Boots the test scene without a window and turns what the views do into lists of strings that
 * tests can compare. The journal views write each hook to one shared journal, while the fixture
 * collects reports and closed callbacks in its own members. The Take functions hand a list over
 * and empty it, so a test sees only what happened since it last looked. The views must be
 * registered before the scene boots, and the managers are initialised after it.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TestFolders.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "game/Game.h"
#include "platform/headless/Headless.h"
#include "ui/framework/MenuScreen.h"
#include "ui/framework/Popup.h"
#include "ui/framework/PopupManager.h"
#include "ui/framework/ScreenManager.h"
#include "ui/framework/UiReports.h"

namespace uitest {

// Every hook the test views see, as "name:Hook ...".
inline std::vector<std::string>& ViewJournal() {
    // One journal for the whole test program, since an inline function shares its static between
    // source files. It outlives each test, which is why the fixture clears it.
    static std::vector<std::string> journal;
    return journal;
}
inline std::vector<std::string> TakeJournal() {
    return std::exchange(ViewJournal(), {});
}

// Turns a parameter into text: no map gives "none", and {"world": 3} gives "{world=3;}". Only int
// and std::string values are printed; another type leaves its key with nothing after the "=".
inline std::string Describe(const tessel::Param& param) {
    if (!param) return "none";
    std::string text = "{";
    for (const auto& [key, value] : *param) {
        text += key + "=";
        // The pointer form of any_cast answers null for another type instead of throwing.
        if (const int* i = std::any_cast<int>(&value)) text += std::to_string(*i);
        if (const std::string* s = std::any_cast<std::string>(&value)) text += *s;
        text += ";";
    }
    return text + "}";
}

// A screen that notes its hooks, and whether it was active when OnShow ran.
class JournalScreen : public tessel::MenuScreen {
public:
    // A template may set this; when false, the screen keeps Back for itself.
    bool backAllowed = true;
    bool OnBackNavigation() override { return backAllowed; }
    // Opens the inherited check to tests.
    bool InputEnabled() const { return IsInputEnabled(); }

protected:
    void OnInit() override { Note("OnInit"); }
    void OnShow(const tessel::Param& param) override {
        Note(std::string("OnShow ") + (GetNode()->IsActiveSelf() ? "active " : "inactive ") +
             Describe(param));
    }
    void OnHide() override { Note("OnHide"); }
    void OnButtonClicked(const std::string& name) override { Note("click " + name); }

private:
    void Note(const std::string& what) {
        ViewJournal().push_back(GetNode()->GetName() + ":" + what);
    }
};

// A dialog: "Ok" closes with {"choice": "ok"}, "Cancel" and Escape close as cancelled.
class JournalPopup : public tessel::Popup {
protected:
    void OnInit() override { Note("OnInit"); }
    void OnShow(const tessel::Param& param) override {
        Note(std::string("OnShow ") + (GetNode()->IsActiveSelf() ? "active " : "inactive ") +
             Describe(param));
    }
    void OnHide() override { Note("OnHide"); }
    void OnUpdate() override {
        ++updates;
        // Close without arguments counts as cancelled.
        if (engine::Input::GetKeyDown(engine::Key::ESCAPE)) Close();
    }
    void OnButtonClicked(const std::string& name) override {
        Note("click " + name);
        // The value is a std::string because Describe would not recognise a plain character
        // pointer.
        if (name == "Ok") Close(false, "choice", std::string("ok"));
        if (name == "Cancel") Close();
    }

public:
    // Counts the OnUpdate calls.
    int updates = 0;

private:
    void Note(const std::string& what) {
        ViewJournal().push_back(GetNode()->GetName() + ":" + what);
    }
};

inline void RegisterTestViews() {
    engine::Templates::Register<JournalScreen>(
        "JournalScreen", [](JournalScreen& s, const engine::Json& j, engine::TemplateContext&) {
            // The current value is the fallback, so a template without the key leaves Back
            // allowed.
            s.backAllowed = engine::json::Bool(j, "backAllowed", s.backAllowed);
        });
    engine::Templates::Register<JournalPopup>("JournalPopup");
}

// What a closed callback was told.
struct Closing {
    std::string popup;
    bool canceled;
    // Text made by Describe, so "none" when the popup closed without a parameter.
    std::string param;
};

// The test screens and popups booted in the headless front end: the "Main" scene of the test
// resources holds the screen layer and, above it, the popup layer; both managers are
// initialised as the start-up sequence would.
class ViewFixture : public ::testing::Test {
protected:
    // The reporter is in place before the scene boots, so nothing reported during start-up is
    // lost. Screens are initialised before popups, an order that shows in the journal.
    ViewFixture() {
        ViewJournal().clear();
        RegisterTestViews();
        tessel::UiReports::SetReporter(
            [this](const std::string& name, const tessel::UiReports::Parameters& parameters) {
                std::string text = name;
                for (const auto& [key, value] : parameters)
                    text += " " + key + "=" + value;
                m_reports.push_back(text);
            });
        tessel::Boot("Main");
        m_headless.Step();
        m_screens = tessel::ScreenManager::instance;
        m_popups = tessel::PopupManager::instance;
        // A scene without the manager leaves the pointer null and is passed over here; tests then
        // have to check the pointer themselves.
        if (m_screens) m_screens->Init();
        if (m_popups) m_popups->Init();
    }
    // The reporter holds this fixture's address, so it is removed before the members it writes to
    // are destroyed.
    ~ViewFixture() override { tessel::UiReports::SetReporter(nullptr); }

    // A callback that notes what it was told.
    tessel::Popup::ClosedCallback Note(const std::string& popup) {
        // Copies the popup's name but points back to the fixture, so the callback must not run
        // after the test has ended.
        return [this, popup](bool canceled, const tessel::Param& param) {
            m_closings.push_back({popup, canceled, Describe(param)});
        };
    }
    // Null when the popup does not exist and also when it is not a JournalPopup.
    JournalPopup* PopupNamed(const std::string& name) {
        return dynamic_cast<JournalPopup*>(m_popups->GetPopup(name));
    }
    JournalScreen* ScreenNamed(const std::string& name) {
        return dynamic_cast<JournalScreen*>(m_screens->GetScreen(name));
    }
    static engine::Vector2 Centre(const engine::Node* node) {
        engine::Vector2 c[4];
        node->GetWorldCorners(c);
        // Corners 0 and 2 lie opposite each other: (0, 0) and (100, 40) give (50, 20).
        return (c[0] + c[2]) * 0.5f;
    }
    // Clicks the middle of the named node of a view.
    void ClickOn(engine::Node* view, const char* path) {
        engine::Node* node = view->Find(path);
        // On failure this returns from the helper only; the test carries on without the click.
        ASSERT_NE(node, nullptr) << path;
        m_headless.Click(Centre(node));
    }
    // Steps until the top popup has finished appearing.
    void FinishAppearing() {
        m_headless.StepUntil([this] {
            tessel::Popup* top = m_popups->GetCurrentPopup();
            // With no popup at all the condition stays false and the stepping goes on.
            return top && top->GetDisplayState() == tessel::Popup::DisplayState::SHOWING;
        });
    }
    std::vector<std::string> TakeReports() { return std::exchange(m_reports, {}); }

    // Stands before m_headless so that it also catches what the engine logs while starting.
    engine::LogCapture m_log;
    platform::Headless m_headless{
        {TESSEL_TEST_DATA_DIR "/ui", test_support::FreshDataDir("ui-tests")}};
    tessel::ScreenManager* m_screens = nullptr;
    tessel::PopupManager* m_popups = nullptr;
    std::vector<Closing> m_closings;
    std::vector<std::string> m_reports;
};

using Strings = std::vector<std::string>;

}  // namespace uitest

/*
 * Keeps the menu screens by name and a stack of the names visited. Init reads the screen lists and
 * builds the screens made at start; the others are built when SetScreen or Back first needs them.
 * SetScreen hides the top screen and pushes the new one, while Back releases the top and shows the
 * one below. Covered screens stay alive, so a destroy-on-hide screen goes only when HideAndRelease
 * takes it off the stack.
 */
#include "ui/framework/ScreenManager.h"

#include <exception>

#include "data/JSONUtils.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Templates.h"

namespace tessel {

ScreenProperties::ScreenProperties(const JSONNode& entry)
    : templatePath(entry["prefab"].AsString()),
      creationMode(MenuScreen::ParseCreationMode(entry["create"].AsString())),
      destructionMode(MenuScreen::ParseDestructionMode(entry["destroy"].AsString())),
      launchOnly(entry["launchOnly"].AsBool()) {}

ScreenManager::ScreenManager() {
    if (!instance) instance = this;
}

ScreenManager::~ScreenManager() {
    if (instance == this) instance = nullptr;
}

void ScreenManager::ReadFile(const std::string& path) {
    try {
        const JSONNode document = JSONUtils::LoadResource(path);
        if (document == nullptr) throw std::runtime_error("there is no such resource");
        const JSONNode screens = document["screens"];
        if (!screens.IsObject()) throw std::runtime_error("it has no \"screens\" object");
        for (const auto& [key, entry] : screens) {
            const std::string name(key);
            // The lists share one map, so a name repeated in a later list is an error too. It ends
            // the reading of that list, but the entries before it stay usable.
            if (m_properties.count(name)) {
                throw std::runtime_error("the screen '" + name + "' is listed twice");
            }
            m_properties.emplace(name, ScreenProperties(entry));
            m_order.push_back(name);
            m_screens[name] = nullptr;
        }
    } catch (const std::exception& e) {
        engine::Log::Warning("The screen list '" + path + "' could not be read: " + e.what());
    }
}

void ScreenManager::Init() {
    // A list that fails is logged and skipped; the remaining ones are still read.
    for (const std::string& path : PATHS)
        ReadFile(path);
    for (const std::string& name : m_order) {
        // Not even built unless asked for: its level and keys must not live in the game.
        if (m_properties.at(name).launchOnly && name != m_allowedLaunchScreen) continue;
        const auto mode = m_properties.at(name).creationMode;
        if (mode == MenuScreen::CreationMode::ON_INIT ||
            mode == MenuScreen::CreationMode::ON_INIT_OR_LEVEL_UNLOADED) {
            CreateScreen(name);
        }
    }
    m_initialized = true;
}

const ScreenProperties* ScreenManager::GetProperties(const std::string& name) const {
    const auto it = m_properties.find(name);
    return it == m_properties.end() ? nullptr : &it->second;
}

MenuScreen* ScreenManager::GetScreen(const std::string& name) const {
    const auto it = m_screens.find(name);
    return it == m_screens.end() ? nullptr : it->second.Get();
}

// Reports no result: callers ask GetScreen again afterwards to learn whether the screen was made.
void ScreenManager::CreateScreen(const std::string& name) {
    const ScreenProperties* properties = GetProperties(name);
    if (name.empty() || !properties || GetScreen(name)) return;
    try {
        auto built = engine::Templates::Build(properties->templatePath);
        if (!built) {
            engine::Log::Warning("The screen '" + name + "' has no template at '" +
                                 properties->templatePath + "'");
            return;
        }
        if (!built->GetComponent<MenuScreen>()) {
            // Not left lying in the scene, where it would show and catch touches.
            engine::Log::Warning("The template '" + properties->templatePath + "' of the screen '" +
                                 name + "' has no screen component");
            return;
        }
        built->SetName(name);
        built->Stretch();
        engine::Node* node = engine::Node::Attach(std::move(built), GetNode());
        MenuScreen* screen = node->GetComponent<MenuScreen>();
        // Stored before Init, so GetScreen already finds the screen while its OnInit runs.
        m_screens[name] = screen;
        screen->Init();
        screen->Hide();
    } catch (const std::exception& e) {
        engine::Log::Warning("The screen '" + name + "' could not be created: " + e.what());
    }
}

void ScreenManager::DestroyScreen(const std::string& name) {
    MenuScreen* screen = name.empty() ? nullptr : GetScreen(name);
    if (!screen) return;
    engine::Node::Destroy(screen->GetNode());
    // Only the instance is forgotten. The properties and any stack entry remain, so the screen can
    // be built again under the same name.
    m_screens[name] = nullptr;
}

void ScreenManager::SetScreen(const std::string& name, const Param& param, bool resetNavigation) {
    const ScreenProperties* properties = name.empty() ? nullptr : GetProperties(name);
    if (!properties) return;
    // Tested before anything is built or hidden, so a refused name leaves the current screen and
    // the stack as they were.
    if (properties->launchOnly && name != m_allowedLaunchScreen) {
        engine::Log::Warning("The screen '" + name + "' opens only from the command line");
        return;
    }
    // The new screen has to exist before the old one is hidden; otherwise a failed template would
    // leave nothing on display.
    if (!GetScreen(name)) CreateScreen(name);
    MenuScreen* screen = GetScreen(name);
    if (!screen) return;  // its template failed; nothing to show
    if (!m_navigationStack.empty() && !m_navigationStack.back().empty()) {
        // Covered, not closed: it stays alive whatever its destruction mode.
        if (MenuScreen* top = GetScreen(m_navigationStack.back())) top->Hide();
    }
    // The stack changes only after this call, so during OnShow currentScreenName still names the
    // previous screen.
    screen->Show(param);
    if (resetNavigation) m_navigationStack.clear();
    m_navigationStack.push_back(name);
}

void ScreenManager::SetScreen(const std::string& name, const std::string& paramKey,
                              std::any paramValue, bool resetNavigation) {
    SetScreen(name, MakeParam(paramKey, std::move(paramValue)), resetNavigation);
}

void ScreenManager::SetScreen(const std::string& name, bool resetNavigation) {
    SetScreen(name, Param(std::nullopt), resetNavigation);
}

void ScreenManager::HideAndRelease(const std::string& name) {
    MenuScreen* screen = name.empty() ? nullptr : GetScreen(name);
    if (!screen) return;
    screen->Hide();
    if (m_properties.at(name).destructionMode == MenuScreen::DestructionMode::ON_HIDE) {
        DestroyScreen(name);
    }
}

bool ScreenManager::Back() {
    // The bottom screen cannot be left this way: with [A] nothing happens, while [A, B] becomes
    // [A] and A is shown again without parameters.
    if (m_navigationStack.size() < 2) return false;
    // A copy, because the pop below destroys the string on the stack.
    const std::string top = m_navigationStack.back();
    // A screen that stays still counts as "back" handled, so true is returned and Leave does not
    // go on to its fallback.
    if (MenuScreen* screen = GetScreen(top); screen && !screen->OnBackNavigation()) return true;
    HideAndRelease(top);
    m_navigationStack.pop_back();
    const std::string& next = m_navigationStack.back();
    // The screen below may have been destroyed while covered, so it is built again if needed. If
    // that fails it stays on top of the stack with nothing shown.
    if (!GetScreen(next)) CreateScreen(next);
    if (MenuScreen* screen = GetScreen(next)) screen->Show();
    return true;
}

// A given next screen is pushed, so Back can return from it. With an empty next it goes back, and
// if that is impossible the fallback becomes the whole stack: from [A], Leave("", "F") ends with
// [F].
void ScreenManager::Leave(const std::string& next, const std::string& fallback) {
    if (!next.empty()) {
        SetScreen(next, false);
    } else if (!canNavigateBack() || !Back()) {
        SetScreen(fallback, true);
    }
}

// Does not ask OnBackNavigation, so no screen can refuse. Nothing is shown afterwards, and
// GetCurrentScreen returns null until the next SetScreen.
void ScreenManager::Close() {
    while (!m_navigationStack.empty()) {
        HideAndRelease(m_navigationStack.back());
        m_navigationStack.pop_back();
    }
}

MenuScreen* ScreenManager::GetCurrentScreen() const {
    // Can be null with a name still on the stack, when that screen has no live instance;
    // currentScreenName returns the name even then.
    return m_navigationStack.empty() ? nullptr : GetScreen(m_navigationStack.back());
}

std::string ScreenManager::currentScreenName() const {
    return m_navigationStack.empty() ? std::string() : m_navigationStack.back();
}

}  // namespace tessel

#pragma once

#include <any>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/JSONNode.h"
#include "engine/Instance.h"
#include "engine/Ref.h"
#include "startup/ManagerBase.h"
#include "ui/framework/MenuScreen.h"
#include "ui/framework/ParamMap.h"

namespace tessel {

// One entry of the screen list: where its template is and when its instance lives.
struct ScreenProperties {
    std::string templatePath;
    MenuScreen::CreationMode creationMode = MenuScreen::CreationMode::ON_INIT;
    MenuScreen::DestructionMode destructionMode = MenuScreen::DestructionMode::ON_QUIT;
    // Opened only when the command line asks for it (the designers' workbench): no way
    // through the game's own screens leads there.
    bool launchOnly = false;

    ScreenProperties() = default;
    // From an entry {"prefab": path, "create": word, "destroy": word, "launchOnly": bool}.
    explicit ScreenProperties(const JSONNode& entry);
};

// Owns the full-screen views, one shown at a time, by name. Screens are made from the
// templates listed in "JSON/UI/Screens.json" under this manager's node, and a stack of names
// remembers the way back.
class ScreenManager : public ManagerBase {
public:
    static inline const std::vector<std::string> PATHS = {"JSON/UI/Screens.json"};

    ScreenManager();
    ~ScreenManager() override;

    // The one screen manager, or null.
    static inline engine::Instance<ScreenManager> instance{"ScreenManager"};

    // Reads the screen list and creates the screens made at start.
    void Init() override;

    // Hides the current screen (it stays on the stack, and alive), shows `name` and pushes it;
    // with `resetNavigation` the stack then holds only `name`. Unknown names are ignored.
    void SetScreen(const std::string& name, const Param& param, bool resetNavigation = false);
    // With {paramKey: paramValue} when paramKey is not empty, no parameters otherwise.
    void SetScreen(const std::string& name, const std::string& paramKey = "",
                   std::any paramValue = {}, bool resetNavigation = false);
    void SetScreen(const std::string& name, const char* paramKey, std::any paramValue = {},
                   bool resetNavigation = false) {
        SetScreen(name, std::string(paramKey ? paramKey : ""), std::move(paramValue),
                  resetNavigation);
    }
    void SetScreen(const std::string& name, bool resetNavigation);
    // Lets the launch-only screen `name` be opened: the start-up does it for the screen the
    // command line names, before it opens it. Any other request for such a screen is refused.
    void AllowLaunchScreen(const std::string& name) { m_allowedLaunchScreen = name; }

    // One step back: false when there is nowhere to go; true, changing nothing, when the
    // current screen keeps "back" for itself.
    bool Back();
    // Where a screen leads once it has faded out: `next` when the player chose one, else one
    // step back, else `fallback` on a fresh stack.
    void Leave(const std::string& next, const std::string& fallback);
    // Hides everything on the stack and empties it.
    void Close();

    MenuScreen* GetCurrentScreen() const;
    std::string currentScreenName() const;
    bool canNavigateBack() const { return m_navigationStack.size() > 1; }
    // The live instance of a listed screen; null otherwise.
    MenuScreen* GetScreen(const std::string& name) const;
    // Bottom first.
    const std::vector<std::string>& GetNavigationStack() const { return m_navigationStack; }
    // Listed screen names in the order of the list.
    const std::vector<std::string>& GetScreenNames() const { return m_order; }
    const ScreenProperties* GetProperties(const std::string& name) const;

private:
    void ReadFile(const std::string& path);
    void CreateScreen(const std::string& name);
    void DestroyScreen(const std::string& name);
    void HideAndRelease(const std::string& name);

    std::unordered_map<std::string, ScreenProperties> m_properties;
    std::vector<std::string> m_order;  // names in list order
    std::unordered_map<std::string, engine::Ref<MenuScreen>> m_screens;
    std::string m_allowedLaunchScreen;
    std::vector<std::string> m_navigationStack;  // top is the back
};

}  // namespace tessel

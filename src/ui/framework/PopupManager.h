#pragma once

#include <any>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/JSONNode.h"
#include "engine/CanvasGroup.h"
#include "engine/Instance.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "startup/ManagerBase.h"
#include "ui/framework/ParamMap.h"
#include "ui/framework/Popup.h"

namespace tessel {

// One entry of the popup list: where its template is and when its instance lives.
struct PopupProperties {
    std::string templatePath;
    Popup::CreationMode creationMode = Popup::CreationMode::ON_INIT;
    Popup::DestructionMode destructionMode = Popup::DestructionMode::ON_QUIT;

    PopupProperties() = default;
    // From an entry {"prefab": path, "create": word, "destroy": word}.
    explicit PopupProperties(const JSONNode& entry);
};

// Owns the dialogs drawn above the screens, by name. Its node is the popup layer: a canvas
// group for the whole layer, a full-screen "Background" image that dims what is below and, while
// any popup shows, catches every touch meant for it, and a "PopupsContainer" node above it that
// holds the popups made from the templates listed in "JSON/UI/Popups.json". A stack of names
// holds the popups opened on top of each other; only the top one is visible.
class PopupManager : public ManagerBase {
public:
    static constexpr float BACKGROUND_ALPHA_MAX = 0.75f;
    static constexpr float BACKGROUND_FADE_IN_DURATION = 0.05f;
    static constexpr float BACKGROUND_FADE_OUT_DURATION = 0.1f;
    static constexpr const char* PATH = "JSON/UI/Popups.json";

    PopupManager();
    ~PopupManager() override;

    // The one popup manager, or null.
    static inline engine::Instance<PopupManager> instance{"PopupManager"};

    // Binds the layer's parts, reads the popup list and creates the popups made at start. A
    // missing or broken list leaves the manager uninitialised.
    void Init() override;

    // Hides the popup on top at once (it stays on the stack), shows `name` and pushes it;
    // with `resetNavigation` the stack then holds only `name`. Unknown names are ignored.
    void Show(const std::string& name, const Popup::ClosedCallback& callback, const Param& param,
              bool resetNavigation = false, bool immediate = false);
    // With {paramKey: paramValue} when paramKey is not empty, no parameters otherwise.
    void Show(const std::string& name, const Popup::ClosedCallback& callback = {},
              const std::string& paramKey = "", std::any paramValue = {},
              bool resetNavigation = false);
    void Show(const std::string& name, const Popup::ClosedCallback& callback, const char* paramKey,
              std::any paramValue = {}, bool resetNavigation = false) {
        Show(name, callback, std::string(paramKey ? paramKey : ""), std::move(paramValue),
             resetNavigation);
    }
    void Show(const std::string& name, const Popup::ClosedCallback& callback, bool resetNavigation);

    // Closes the top popup and shows the one below again (appearing anew, with its first
    // callback and no parameters); false when no popup is open.
    bool Back();
    // Hides every popup on the stack and empties it.
    void Close();

    Popup* GetCurrentPopup() const;
    std::string currentPopupName() const;
    // A popup covers the screens: they refuse keys and touches meanwhile.
    bool showing() const { return !m_navigationStack.empty(); }
    // The live instance of a listed popup; null otherwise.
    Popup* GetPopup(const std::string& name) const;
    // Bottom first.
    const std::vector<std::string>& GetNavigationStack() const { return m_navigationStack; }
    const std::vector<std::string>& GetPopupNames() const { return m_order; }
    const PopupProperties* GetProperties(const std::string& name) const;
    engine::Image* GetBackground() const { return m_background.Get(); }

protected:
    void Update() override;

private:
    friend class PopupManagerLevelHooks;

    bool ReadFile();
    // False when the popup could not be made (its template is missing or has no popup).
    bool CreatePopup(const std::string& name);
    void DestroyPopup(const std::string& name);
    void HideAndRelease(const std::string& name);
    // Nothing in the game calls these yet; they create and destroy the popups tied to levels.
    void OnLevelLoadingStarted();
    void OnLevelUnloadingStarted();

    std::unordered_map<std::string, PopupProperties> m_properties;
    std::vector<std::string> m_order;  // names in list order
    std::unordered_map<std::string, engine::Ref<Popup>> m_popups;
    std::vector<std::string> m_navigationStack;  // top is the back
    // The caller of each showing on the stack, told when that showing closes.
    std::vector<Popup::ClosedCallback> m_navigationCallbacks;
    engine::Ref<engine::CanvasGroup> m_canvasGroup;
    engine::Ref<engine::Image> m_background;
    float m_backgroundAlphaSmoothing = 0.0f;
    engine::Ref<engine::Node> m_popupContainer;
};

}  // namespace tessel

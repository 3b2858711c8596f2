#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"
#include "ui/framework/ButtonBindings.h"
#include "ui/framework/ParamMap.h"
#include "ui/framework/ViewModes.h"

namespace engine {
class Button;
}

namespace tessel {

// Base of every screen. The screen manager creates a screen with Init then Hide, and shows and
// hides it by name; a concrete screen fills in the hooks:
//
//   Init   binds every button (inactive ones too) by its node name, then OnInit
//   Show   OnShow(param) while the screen is still inactive, then activates it, raises
//          OnScreenShown and reports "screenShown"
//   Hide   OnHide, then deactivates it and raises OnScreenHidden
//   click  reports "buttonClicked", then OnButtonClicked(button name), then raises
//          OnScreenButtonClicked
class MenuScreen : public engine::Component {
public:
    using CreationMode = ViewCreationMode;
    using DestructionMode = ViewDestructionMode;

    // Raised for every screen; nothing in the game has to listen.
    static inline engine::Event<MenuScreen*> OnScreenShown;
    static inline engine::Event<MenuScreen*> OnScreenHidden;
    static inline engine::Event<MenuScreen*, const std::string&> OnScreenButtonClicked;

    // Binds the buttons and runs OnInit; every call does both again (the buttons are bound
    // afresh, not twice).
    virtual void Init();
    virtual void Show(const Param& param = std::nullopt);
    virtual void Hide();
    // Asked by the screen manager's Back; false when the screen handled "back" itself and
    // wants to stay.
    virtual bool OnBackNavigation() { return true; }

    // What a click on the button named `name` does.
    void OnClick(const std::string& name);

    bool initialized() const { return m_initialized; }

    template <class T>
    static T GetParam(const Param& param, const std::string& key, T defaultValue = T{}) {
        return ReadParam<T>(param, key, std::move(defaultValue));
    }
    static CreationMode ParseCreationMode(std::string_view s);
    static DestructionMode ParseDestructionMode(std::string_view s);

protected:
    virtual void OnInit() = 0;
    virtual void OnShow(const Param& param) = 0;
    virtual void OnHide() = 0;
    virtual void OnButtonClicked(const std::string& name) = 0;
    // False while a popup covers the screen: keys and pending actions wait.
    virtual bool IsInputEnabled() const;

    void AddButtonListener(engine::Button* button, const std::string& value);
    void RaiseOnScreenShown() { OnScreenShown.Raise(this); }
    void RaiseOnScreenHidden() { OnScreenHidden.Raise(this); }
    void RaiseOnScreenButtonClicked(const std::string& name) {
        OnScreenButtonClicked.Raise(this, name);
    }

private:
    ButtonBindings m_buttons;
    bool m_initialized = false;
};

}  // namespace tessel

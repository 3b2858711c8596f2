#pragma once

#include <any>
#include <functional>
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

// Base of every popup. The popup manager creates a popup with Init then Hide(false), shows it
// by name and closes the top one with Back; a concrete popup fills in the hooks and closes
// itself with Close(canceled, param), which reaches the callback it was shown with.
//
//   created  binds every button (inactive ones too) by its node name, once
//   Init     OnInit, the first time only
//   Show     activates the popup, OnShow(param), raises OnPopupShown, then APPEARING (a small
//            swell over 0.25 s) or, when immediate, SHOWING; reports "popupShown"
//   Hide     HIDDEN at once: OnHide, deactivates the popup, raises OnPopupHidden
//   frames   APPEARING swells and settles; SHOWING runs OnUpdate, so keys tested there (Escape)
//            only count once the popup has finished appearing
class Popup : public engine::Component {
public:
    using CreationMode = ViewCreationMode;
    using DestructionMode = ViewDestructionMode;
    enum class DisplayState { HIDDEN = 0, APPEARING = 1, SHOWING = 2, DISAPPEARING = 3 };

    // Told whether the player backed out and what the popup hands back.
    using ClosedCallback = std::function<void(bool canceled, const Param& param)>;

    static constexpr float APPEAR_ANIMATION_SCALE = 1.01f;
    static constexpr float APPEARING_DURATION = 0.25f;
    static constexpr float DISAPPEARING_DURATION = 0.0f;
    static constexpr const char* SHOW_SOUND_ID = "Sound/Menus/PopupOpen";
    static constexpr const char* HIDE_SOUND_ID = "Sound/Menus/PopupClose";

    // Raised for every popup; nothing in the game has to listen.
    static inline engine::Event<Popup*> OnPopupShown;
    static inline engine::Event<Popup*> OnPopupHidden;
    static inline engine::Event<Popup*, const std::string&> OnPopupButtonClicked;

    virtual void Init();
    // An empty callback means nobody is told when this showing closes.
    virtual void Show(const ClosedCallback& callback = {}, const Param& param = std::nullopt,
                      bool immediate = false);
    // Shown again, without parameters, when the popup over it closes; `callback` is the one of
    // the showing uncovered, which still answers the caller that opened it.
    void Uncover(const ClosedCallback& callback);
    // Hides at once whatever `immediate` says.
    virtual void Hide(bool immediate = false);

    // What a click on the button named `name` does.
    void OnClick(const std::string& name);

    // Closes the top popup through the popup manager (re-showing the one below), then calls
    // the stored callback, which stays stored.
    void Close(bool canceled = true, const Param& param = std::nullopt);
    void Close(bool canceled, const std::string& paramKey, std::any paramValue);

    DisplayState GetDisplayState() const { return m_displayState; }
    float GetDisplayTimer() const { return m_displayTimer; }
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
    // Every frame while SHOWING.
    virtual void OnUpdate() = 0;
    virtual void OnButtonClicked(const std::string& name) = 0;

    void Awake() override;
    void Update() override;

    // The sounds of opening and closing, for whoever plays them.
    virtual std::string showSoundID() const { return SHOW_SOUND_ID; }
    virtual std::string hideSoundID() const { return HIDE_SOUND_ID; }

    void SetDisplayState(DisplayState state);
    void AddButtonListener(engine::Button* button, const std::string& value);
    void RaiseOnPopupShown() { OnPopupShown.Raise(this); }
    void RaiseOnPopupHidden() { OnPopupHidden.Raise(this); }
    void RaiseOnPopupButtonClicked(const std::string& name) {
        OnPopupButtonClicked.Raise(this, name);
    }

private:
    void BindButtons();
    void Appear(const Param& param, bool immediate);

    DisplayState m_displayState = DisplayState::HIDDEN;
    float m_displayTimer = 0.0f;
    ClosedCallback m_callback;
    ButtonBindings m_buttons;
    bool m_buttonsBound = false;
    bool m_initialized = false;
};

}  // namespace tessel

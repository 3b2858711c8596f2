/*
 * Binds the controls of a settings popup to the generator parameters and to the slot held by
 * LevelManager, in both directions. OnInit finds the controls and sets their limits, OnShow stores
 * the caller's parameter pointer, subscribes the handlers and calls Refresh, and OnHide
 * unsubscribes them. The two kinds of setting travel differently: a choice of mode, world or level
 * goes to LevelManager at once, while slider values stay in the sliders until OnButtonClicked
 * copies them into the parameters. The dropdowns form a cascade in which a new mode resets the
 * world and a new world resets the level, so Refresh has to restore them in that order.
 */
#include "generator/workbench/LevelGeneratorSettingsPopup.h"

#include <cmath>
#include <vector>

#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RangeSlider.h"
#include "engine/ui/Slider.h"
#include "generator/LevelGeneratorParams.h"
#include "progress/LevelManager.h"
#include "ui/widgets/MenuText.h"
#include "ui/widgets/TextWidthLimit.h"
#include "util/Format.h"
#include "util/Utils.h"

namespace tessel {

namespace {
// The plain sliders hold tenths of a chance.
constexpr float TENTHS = 10.0f;

// Places both handles without raising OnValueChanged; Refresh updates the labels itself once the
// sliders are set.
void SetRange(engine::RangeSlider* slider, int low, int high) {
    if (slider) slider->SetValuesWithoutNotify(static_cast<float>(low), static_cast<float>(high));
}
// Turns a chance of 0 to 1 into a whole slider step, so 0.3 becomes 3. A finer value is rounded:
// 0.25 gives 2.5, which lands on 3, and closing the popup then stores 0.3.
void SetTenths(engine::Slider* slider, float chance) {
    if (slider) slider->SetValueWithoutNotify(std::round(chance * TENTHS));
}
// The inverse of SetTenths: step 3 gives 0.3. Callers pass the parameter's current value as the
// fallback, so a slider that was not bound leaves its parameter unchanged.
float Chance(const engine::Slider* slider, float fallback) {
    return slider ? slider->GetValue() / TENTHS : fallback;
}
// Handles at 2 and 5 read "2 - 5"; without a slider the text is empty.
std::string RangeText(const engine::RangeSlider* slider) {
    if (!slider) return {};
    return Format("{0} - {1}", static_cast<int>(slider->GetLowValue()),
                  static_cast<int>(slider->GetHighValue()));
}
}  // namespace

// A tenth is ten percent, so the same factor of 10 serves here a second time. Rounding rather than
// truncating keeps a float just below a whole number from showing one percent too little.
std::string LevelGeneratorSettingsPopup::PercentText(float sliderValue) {
    return Format("{0}%", static_cast<int>(std::lround(sliderValue * TENTHS)));
}

void LevelGeneratorSettingsPopup::OnInit() {
    engine::Node* root = GetNode();
    Utils::BindComponent(m_modeDropdown, "ModeDropdown", root);
    Utils::BindComponent(m_worldDropdown, "WorldDropdown", root);
    Utils::BindComponent(m_levelDropdown, "LevelDropdown", root);
    // A world's name may not fit its box: the caption ends in "..." at the box's width.
    for (engine::Dropdown* dropdown : {m_modeDropdown, m_worldDropdown, m_levelDropdown}) {
        engine::Label* caption = dropdown ? dropdown->GetCaption() : nullptr;
        // The check keeps a caption that already has a width limit from getting a second one.
        if (caption && !caption->GetNode()->GetComponent<TextWidthLimit>())
            caption->GetNode()->AddComponent<TextWidthLimit>()->m_maxWidth = 0.0f;
    }
    Utils::BindComponent(m_pieceCountSlider, "PieceCountSlider", root);
    Utils::BindComponent(m_pieceSizeSlider, "PieceSizeSlider", root);
    Utils::BindComponent(m_rotatedPiecesSlider, "RotatedPiecesSlider", root);
    Utils::BindComponent(m_fakeSlider, "FakeSlider", root);
    Utils::BindComponent(m_lockedSlider, "LockedSlider", root);
    Utils::BindComponent(m_horizontalSlider, "HorizontalSlider", root);
    Utils::BindComponent(m_verticalSlider, "VerticalSlider", root);
    Utils::BindComponent(m_fakeSliderText, "FakeSliderText", root);
    Utils::BindComponent(m_lockedSliderText, "LockedSliderText", root);
    Utils::BindComponent(m_horizontalSliderText, "HorizontalSliderText", root);
    Utils::BindComponent(m_verticalSliderText, "VerticalSliderText", root);
    Utils::BindComponent(m_pieceCountSliderText, "PieceCountSliderText", root);
    Utils::BindComponent(m_pieceSizeSliderText, "PieceSizeSliderText", root);
    Utils::BindComponent(m_rotatedPiecesSliderText, "RotatedPiecesSliderText", root);
    Utils::BindComponent(m_IDInputField, "IDInputField", root);
    Utils::BindObject(m_rotationContainer, "RotatedPieces", root);
    // Whole steps from 0 to 10 make each of these chances adjustable in jumps of 10%.
    for (engine::Slider* slider :
         {m_fakeSlider, m_lockedSlider, m_horizontalSlider, m_verticalSlider}) {
        if (!slider) continue;
        slider->SetWholeNumbers(true);
        slider->SetLimits(0.0f, TENTHS);
    }
    if (m_pieceCountSlider) {
        m_pieceCountSlider->SetWholeNumbers(true);
        m_pieceCountSlider->SetLimits(1.0f, 10.0f);
    }
    // The identifier's digits hold sizes 0..15, but no piece is bigger than the board shows.
    if (m_pieceSizeSlider) {
        m_pieceSizeSlider->SetWholeNumbers(true);
        m_pieceSizeSlider->SetLimits(1.0f, 10.0f);
    }
    if (m_rotatedPiecesSlider) {
        m_rotatedPiecesSlider->SetWholeNumbers(true);
        m_rotatedPiecesSlider->SetLimits(0.0f, 5.0f);
    }
    // The field accepts no more characters than an identifier has, and OnIDInputValueChanged waits
    // for exactly that length, so the text is parsed as soon as its last character is in.
    if (m_IDInputField)
        m_IDInputField->SetCharacterLimit(static_cast<int>(LevelGeneratorParams::ID_LENGTH));
    // The position of a name in this list is the number OnModeDropdownChanged casts to Mode, so
    // the order here must follow the enum's values.
    if (m_modeDropdown) {
        // The mode names as the workbench's titles write them, in every language.
        m_modeDropdown->SetOptions({"Basic", "Premium", "Rotations", "Daily"});
    }
}

// The parameters belong to the caller and are held by plain pointer, so they must outlive the time
// the popup is open. With none passed, the slider values have nowhere to go, but the slot
// dropdowns still work. The seed is zeroed right here, in the caller's object, not on closing.
void LevelGeneratorSettingsPopup::OnShow(const Param& param) {
    m_generatorParams = GetParam<LevelGeneratorParams*>(param, "generatorParams", nullptr);
    if (m_generatorParams) m_generatorParams->SetSeed(0);
    if (m_IDInputField) m_IDInputField->SetTextWithoutNotify("");
    // Dropping the earlier subscriptions first keeps a repeated show from registering a handler
    // twice and losing the old token.
    Unsubscribe();
    if (m_modeDropdown)
        m_modeToken = m_modeDropdown->OnValueChanged.Subscribe(
            *this, [this](int i) { OnModeDropdownChanged(i); });
    if (m_worldDropdown)
        m_worldToken = m_worldDropdown->OnValueChanged.Subscribe(
            *this, [this](int i) { OnWorldDropdownChanged(i); });
    if (m_levelDropdown)
        m_levelToken = m_levelDropdown->OnValueChanged.Subscribe(
            *this, [this](int i) { OnLevelDropdownChanged(i); });
    // The index in this array is also the index of the token, so Unsubscribe must list the sliders
    // in the same order. The same goes for the range sliders below.
    engine::Slider* sliders[4] = {m_fakeSlider, m_lockedSlider, m_horizontalSlider,
                                  m_verticalSlider};
    for (int i = 0; i < 4; ++i) {
        if (sliders[i])
            m_sliderTokens[i] = sliders[i]->OnValueChanged.Subscribe(
                *this, [this](float value) { OnSliderValueChanged(value); });
    }
    engine::RangeSlider* ranges[3] = {m_pieceCountSlider, m_pieceSizeSlider, m_rotatedPiecesSlider};
    for (int i = 0; i < 3; ++i) {
        if (ranges[i])
            m_rangeTokens[i] = ranges[i]->OnValueChanged.Subscribe(
                *this, [this](float, float) { RefreshSliderTexts(); });
    }
    if (m_IDInputField)
        m_idToken = m_IDInputField->OnValueChanged.Subscribe(
            *this, [this](const std::string& text) { OnIDInputValueChanged(text); });
    // Comes after the subscriptions because Refresh relies on the world and level handlers
    // reacting to SetValue.
    Refresh();
}

// Hands back each token to the control it came from, skipping controls that were not bound. It
// runs both before subscribing and on hiding; on the first show the tokens still have their
// initial 0.
void LevelGeneratorSettingsPopup::Unsubscribe() {
    if (m_modeDropdown) m_modeDropdown->OnValueChanged.Unsubscribe(&m_modeToken);
    if (m_worldDropdown) m_worldDropdown->OnValueChanged.Unsubscribe(&m_worldToken);
    if (m_levelDropdown) m_levelDropdown->OnValueChanged.Unsubscribe(&m_levelToken);
    engine::Slider* sliders[4] = {m_fakeSlider, m_lockedSlider, m_horizontalSlider,
                                  m_verticalSlider};
    for (int i = 0; i < 4; ++i) {
        if (sliders[i]) sliders[i]->OnValueChanged.Unsubscribe(&m_sliderTokens[i]);
    }
    engine::RangeSlider* ranges[3] = {m_pieceCountSlider, m_pieceSizeSlider, m_rotatedPiecesSlider};
    for (int i = 0; i < 3; ++i) {
        if (ranges[i]) ranges[i]->OnValueChanged.Unsubscribe(&m_rangeTokens[i]);
    }
    if (m_IDInputField) m_IDInputField->OnValueChanged.Unsubscribe(&m_idToken);
}

void LevelGeneratorSettingsPopup::OnHide() {
    Unsubscribe();
}

// Loads the controls from the parameters and from LevelManager's current slot, discarding slider
// positions not yet copied into the parameters. Without a LevelManager the dropdowns are left
// alone and just the sliders and their labels are updated.
void LevelGeneratorSettingsPopup::Refresh() {
    LevelManager* levels = LevelManager::instance;
    if (m_generatorParams) {
        SetTenths(m_fakeSlider, m_generatorParams->GetFakePiece());
        SetTenths(m_lockedSlider, m_generatorParams->GetLockedCells());
        SetTenths(m_horizontalSlider, m_generatorParams->GetHorizontalSymmetry());
        SetTenths(m_verticalSlider, m_generatorParams->GetVerticalSymmetry());
    }
    if (levels) {
        // Both indices are read before OnModeDropdownChanged runs, since that call moves the
        // manager to the first world and its first level. With world 2 and level 5 selected, the
        // slot goes to 0 and 0, then SetValue(2) selects the world and resets the level to 0, and
        // SetValue(5) brings the level back.
        const int worldIndex = levels->world() ? levels->world()->GetIndex() : 0;
        const int levelIndex = levels->level() ? levels->level()->GetIndex() : 0;
        const int mode = static_cast<int>(levels->GetMode());
        OnModeDropdownChanged(mode);
        if (m_modeDropdown) {
            // The mode handler has just been called directly, so a notification would only repeat
            // its work.
            m_modeDropdown->SetValueWithoutNotify(mode);
            m_modeDropdown->RefreshShownValue();
        }
        if (m_worldDropdown) {
            // Unlike the mode, this is set with notification: OnWorldDropdownChanged has to select
            // the world in the manager and fill the level list before the level index below can
            // mean anything.
            m_worldDropdown->SetValue(worldIndex);
            m_worldDropdown->RefreshShownValue();
        }
        if (m_levelDropdown) {
            m_levelDropdown->SetValue(levelIndex);
            m_levelDropdown->RefreshShownValue();
        }
    }
    if (m_generatorParams) {
        SetRange(m_pieceCountSlider, m_generatorParams->GetPieceCountMin(),
                 m_generatorParams->GetPieceCountMax());
        SetRange(m_pieceSizeSlider, m_generatorParams->GetPieceSizeMin(),
                 m_generatorParams->GetPieceSizeMax());
        SetRange(m_rotatedPiecesSlider, m_generatorParams->GetRotatedPiecesMin(),
                 m_generatorParams->GetRotatedPiecesMax());
    }
    RefreshSliderTexts();
}

// Reads the sliders, not the parameters, so the labels follow a drag before anything is stored.
void LevelGeneratorSettingsPopup::RefreshSliderTexts() {
    const std::pair<engine::Slider*, engine::Label*> pairs[] = {
        {m_fakeSlider, m_fakeSliderText},
        {m_lockedSlider, m_lockedSliderText},
        {m_horizontalSlider, m_horizontalSliderText},
        {m_verticalSlider, m_verticalSliderText}};
    for (const auto& [slider, label] : pairs) {
        if (slider && label) label->SetText(PercentText(slider->GetValue()));
    }
    if (m_pieceCountSliderText) m_pieceCountSliderText->SetText(RangeText(m_pieceCountSlider));
    if (m_pieceSizeSliderText) m_pieceSizeSliderText->SetText(RangeText(m_pieceSizeSlider));
    if (m_rotatedPiecesSliderText)
        m_rotatedPiecesSliderText->SetText(RangeText(m_rotatedPiecesSlider));
}

// Makes the mode current in LevelManager, rebuilds the world list and falls back to the first
// world. An index outside the modes is ignored, which also guards the cast to Mode.
void LevelGeneratorSettingsPopup::OnModeDropdownChanged(int index) {
    LevelManager* levels = LevelManager::instance;
    if (!levels || index < 0 || index >= static_cast<int>(MODE_COUNT)) return;
    const Mode mode = static_cast<Mode>(index);
    levels->SetMode(mode);
    if (m_worldDropdown) {
        std::vector<std::string> options;
        const auto& worlds = levels->Worlds(mode);
        for (size_t i = 0; i < worlds.size(); ++i)
            options.push_back(MenuText::Format("workbench-world-option", static_cast<int>(i) + 1,
                                               MenuText::Get(worlds[i].GetName())));
        m_worldDropdown->SetOptions(std::move(options));
    }
    // Called directly, so the manager's world and the level list are brought in line with the new
    // mode even without a world dropdown. The dropdown is then set silently to avoid running the
    // handler again.
    OnWorldDropdownChanged(0);
    if (m_worldDropdown) {
        m_worldDropdown->SetValueWithoutNotify(0);
        m_worldDropdown->RefreshShownValue();
    }
    // The rotated pieces range is visible in rotation mode alone, matching the condition under
    // which OnButtonClicked stores it.
    if (m_rotationContainer) m_rotationContainer->SetActive(mode == Mode::ROTATION);
}

// Selects the world, rebuilds the level list from its number of levels and loads its first level.
// An index outside the current worlds changes nothing, so the earlier world, level and list stay.
void LevelGeneratorSettingsPopup::OnWorldDropdownChanged(int index) {
    LevelManager* levels = LevelManager::instance;
    if (!levels) return;
    const auto& worlds = levels->worlds();
    if (index < 0 || index >= static_cast<int>(worlds.size())) return;
    levels->SetWorld(&worlds[static_cast<size_t>(index)]);
    if (m_levelDropdown) {
        std::vector<std::string> options;
        const size_t count = worlds[static_cast<size_t>(index)].GetLevels().size();
        // Options are numbered from 1 for the reader, while the index passed to LoadLevel counts
        // from 0: the third entry loads level 2.
        for (size_t i = 0; i < count; ++i)
            options.push_back(MenuText::Format("workbench-level-option", static_cast<int>(i) + 1));
        m_levelDropdown->SetOptions(std::move(options));
    }
    levels->LoadLevel(0);
    if (m_levelDropdown) {
        m_levelDropdown->SetValueWithoutNotify(0);
        m_levelDropdown->RefreshShownValue();
    }
}

void LevelGeneratorSettingsPopup::OnLevelDropdownChanged(int index) {
    if (LevelManager* levels = LevelManager::instance) levels->LoadLevel(index);
}

// The value is ignored because all labels are read again from their sliders; the parameters stay
// untouched until a button closes the popup.
void LevelGeneratorSettingsPopup::OnSliderValueChanged(float) {
    RefreshSliderTexts();
}

// Ignores text that is still incomplete, and leaves the controls as they are when Deserialize
// refuses it. On success Refresh moves the sliders to the decoded values; it does not write to
// this field, so the typed identifier stays and no further change event follows from it.
void LevelGeneratorSettingsPopup::OnIDInputValueChanged(const std::string& text) {
    if (!m_generatorParams || text.size() != LevelGeneratorParams::ID_LENGTH) return;
    if (m_generatorParams->Deserialize(text)) Refresh();
}

// Releasing Return takes the route of a click on the confirm button.
void LevelGeneratorSettingsPopup::OnUpdate() {
    if (engine::Input::GetKeyUp(engine::Key::RETURN)) OnClick("ButtonConfirm");
}

// Copies the slider values into the caller's parameters and closes. The button's name is not
// looked at, so no button discards the changes. A control that was not bound leaves its parameter
// as it was.
void LevelGeneratorSettingsPopup::OnButtonClicked(const std::string&) {
    if (m_generatorParams) {
        LevelGeneratorParams& p = *m_generatorParams;
        if (m_pieceSizeSlider) {
            p.SetPieceSizeMin(static_cast<int>(m_pieceSizeSlider->GetLowValue()));
            p.SetPieceSizeMax(static_cast<int>(m_pieceSizeSlider->GetHighValue()));
        }
        if (m_pieceCountSlider) {
            p.SetPieceCountMin(static_cast<int>(m_pieceCountSlider->GetLowValue()));
            p.SetPieceCountMax(static_cast<int>(m_pieceCountSlider->GetHighValue()));
        }
        const LevelManager* levels = LevelManager::instance;
        // Outside rotation mode the range is hidden, so its parameters keep their earlier values
        // instead of taking on positions the user could not see.
        if (m_rotatedPiecesSlider && levels && levels->GetMode() == Mode::ROTATION) {
            p.SetRotatedPiecesMin(static_cast<int>(m_rotatedPiecesSlider->GetLowValue()));
            p.SetRotatedPiecesMax(static_cast<int>(m_rotatedPiecesSlider->GetHighValue()));
        }
        p.SetFakePiece(Chance(m_fakeSlider, p.GetFakePiece()));
        p.SetLockedCells(Chance(m_lockedSlider, p.GetLockedCells()));
        p.SetHorizontalSymmetry(Chance(m_horizontalSlider, p.GetHorizontalSymmetry()));
        p.SetVerticalSymmetry(Chance(m_verticalSlider, p.GetVerticalSymmetry()));
    }
    Close(false);
}

}  // namespace tessel

#pragma once

#include <string>

#include "engine/Event.h"
#include "ui/framework/Popup.h"

namespace engine {
class Dropdown;
class InputField;
class Label;
class Node;
class RangeSlider;
class Slider;
}  // namespace engine

namespace tessel {

class LevelGeneratorParams;

// The workbench's settings: the slot (mode, world, level) the next level is saved into, the
// generator's ranges and chances, and a field for a level identifier that sets them all at once.
// It edits the workbench's parameters in place when it closes, whatever button closed it.
class LevelGeneratorSettingsPopup : public Popup {
public:
    void Refresh();
    void OnModeDropdownChanged(int index);
    void OnWorldDropdownChanged(int index);
    void OnLevelDropdownChanged(int index);
    void OnSliderValueChanged(float value);
    void OnIDInputValueChanged(const std::string& text);

    // "{0}%" of a slider holding tenths: 3 reads "30%".
    static std::string PercentText(float sliderValue);

protected:
    void OnInit() override;
    void OnShow(const Param& param) override;
    void OnHide() override;
    void OnUpdate() override;
    void OnButtonClicked(const std::string& name) override;

private:
    void RefreshSliderTexts();
    void Unsubscribe();

    engine::Dropdown* m_modeDropdown = nullptr;
    engine::Dropdown* m_worldDropdown = nullptr;
    engine::Dropdown* m_levelDropdown = nullptr;
    engine::RangeSlider* m_pieceCountSlider = nullptr;
    engine::RangeSlider* m_pieceSizeSlider = nullptr;
    engine::RangeSlider* m_rotatedPiecesSlider = nullptr;
    engine::Slider* m_fakeSlider = nullptr;
    engine::Slider* m_lockedSlider = nullptr;
    engine::Slider* m_horizontalSlider = nullptr;
    engine::Slider* m_verticalSlider = nullptr;
    engine::Label* m_fakeSliderText = nullptr;
    engine::Label* m_lockedSliderText = nullptr;
    engine::Label* m_horizontalSliderText = nullptr;
    engine::Label* m_verticalSliderText = nullptr;
    engine::Label* m_pieceCountSliderText = nullptr;
    engine::Label* m_pieceSizeSliderText = nullptr;
    engine::Label* m_rotatedPiecesSliderText = nullptr;
    engine::InputField* m_IDInputField = nullptr;
    engine::Node* m_rotationContainer = nullptr;
    LevelGeneratorParams* m_generatorParams = nullptr;

    engine::Event<int>::Token m_modeToken = 0;
    engine::Event<int>::Token m_worldToken = 0;
    engine::Event<int>::Token m_levelToken = 0;
    engine::Event<float>::Token m_sliderTokens[4] = {0, 0, 0, 0};
    engine::Event<float, float>::Token m_rangeTokens[3] = {0, 0, 0};
    engine::Event<const std::string&>::Token m_idToken = 0;
};

}  // namespace tessel

#pragma once

#include <optional>
#include <string>

#include "engine/Event.h"
#include "generator/LevelGenerator.h"
#include "generator/LevelGeneratorParams.h"
#include "generator/LevelGeneratorStats.h"
#include "level/DifficultyRating.h"
#include "level/LevelProperties.h"
#include "ui/framework/MenuScreen.h"

namespace engine {
class Button;
class IFileSystem;
class Label;
}  // namespace engine

namespace tessel {

class Level;
class LevelGeneratorStatsPanel;
class Tweener;

// The designers' workbench: generates a level from the current parameters, shows it solved,
// lets it be played, rejected or accepted; accepting writes it as a level file into the slot of
// the selected world (under the data folder) and moves on to the next slot.
class LevelGeneratorScreen : public MenuScreen {
public:
    // The biggest board the game shows.
    static constexpr int MAX_BOARD_SIZE = 9;
    // Oversized boards redrawn in a row before the generation counts as failed.
    static constexpr int MAX_OVERSIZE_RETRIES = 20;
    // The workbench's own words, the same in every language, so a title never mixes two.
    static constexpr const char* TITLE_FORMAT = "{0} - World {1:D2} - Level {2:D2}{3}\n{4}";
    static constexpr const char* SAVED_NOTIFICATION = "Level saved";
    static constexpr const char* WORLD_NOTIFICATION_FORMAT = "World {0}";

    void Generate(bool randomizeSeed);
    void Save();
    void PerformSave();
    void OpenFolder();
    void Refresh();
    void ShowNotification(const std::string& message);

    // The file of the current slot under the data folder; none, with the reason, when the
    // world's entry would leave the data folder, is not a level file, has a symbolic link on the
    // way, or there is no such slot.
    std::optional<std::string> SlotPath(std::string* reason = nullptr) const;
    // Whether a world's level entry stays inside the folder it is joined to.
    static bool IsSafeRelativePath(const std::string& path);
    // The notice for a slot SlotPath refused.
    static std::string RefusalText(const std::string& reason);
    // A level file of a slot: "JSON/Levels/<Mode>/WorldNN/LevelNN.json" (two digits or more).
    static bool IsLevelSlotPath(const std::string& path);
    // The first symbolic link among the folders of `entry` below `folder` and the file itself.
    static std::optional<std::string> LinkOnTheWay(engine::IFileSystem& files,
                                                   const std::string& folder,
                                                   const std::string& entry);

    LevelGeneratorParams& params() { return m_params; }
    const std::optional<LevelProperties>& levelProps() const { return m_levelProps; }
    const LevelGeneratorStats& stats() const { return m_stats; }
    const std::optional<DifficultyRating>& rating() const { return m_rating; }
    Level* level() const { return m_level; }
    LevelGeneratorStatsPanel* statsPanel() const { return m_statsPanel; }
    // The screen's generator (tests hand it their own clock); null before the screen is made.
    LevelGenerator* generator() { return m_generator ? &*m_generator : nullptr; }
    std::string title() const;
    std::string notificationText() const;

protected:
    void OnInit() override;
    void OnShow(const Param& param) override;
    void OnHide() override;
    void OnButtonClicked(const std::string& name) override;
    void Update() override;

private:
    void OpenSettings();
    void OnSettingsPopupClosed();
    void OnGenerationFailedPopupClosed();
    void OnOverwritePopupClosed(bool canceled);
    void OnLevelComplete(Level* level);
    void ShowSolved();
    void LoadSlot(int index);
    void NextSlot();
    void PreviousSlot();
    void MoveWorld(int step);

    LevelGeneratorParams m_params;
    std::optional<LevelGenerator> m_generator;
    std::optional<LevelProperties> m_levelProps;
    LevelGeneratorStats m_stats;
    std::optional<DifficultyRating> m_rating;
    Level* m_level = nullptr;
    engine::Label* m_levelName = nullptr;
    engine::Button* m_acceptButton = nullptr;
    Tweener* m_notificationTweener = nullptr;
    engine::Label* m_notificationText = nullptr;
    LevelGeneratorStatsPanel* m_statsPanel = nullptr;
    engine::Event<Level*, bool>::Token m_completeToken = 0;
};

}  // namespace tessel

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/PointerEvents.h"
#include "generator/LevelGeneratorStats.h"
#include "level/DifficultyRating.h"

namespace engine {
class Label;
}

namespace tessel {

// The workbench's figures of the last generation: names in one column, values in the other,
// one line per figure, and the level's difficulty rating below them. A click on the panel or
// the I key folds it to a small square and opens it again.
class LevelGeneratorStatsPanel : public engine::Component, public engine::IPointerClickHandler {
public:
    static constexpr engine::Vector2 SIZE_CLOSED{52.0f, 52.0f};
    // Tall enough for the generator's figures and the four of the rating.
    static constexpr engine::Vector2 SIZE_OEPN{460.0f, 680.0f};
    static constexpr int INDENT_SIZE = 2;

    // Binds "KeyText" and "ValueText" and closes the panel.
    void Init();
    // The generator's figures, then the rating when there is one (none after a failed call).
    void Refresh(const LevelGeneratorStats& stats,
                 const std::optional<DifficultyRating>& rating = std::nullopt);

    bool open() const { return m_open; }
    void open(bool value);

    // "boadrHeight" -> "Boadr height".
    static std::string ToSentenceCase(std::string_view str) {
        return LevelGeneratorStats::ToSentenceCase(str);
    }

    const std::string& keyText() const { return m_keyBuilder; }
    const std::string& valueText() const { return m_valueBuilder; }

    void OnPointerClick(engine::PointerEventData& e) override;

protected:
    void Update() override;

private:
    void AppendLine(const std::string& key, const std::string& value);

    engine::Label* m_keyText = nullptr;
    engine::Label* m_valueText = nullptr;
    std::string m_keyBuilder;
    std::string m_valueBuilder;
    bool m_open = false;
};

}  // namespace tessel

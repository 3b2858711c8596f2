/*
 * Shows a generation's statistics as two multi-line texts, keys in one label and values in the
 * other. Refresh() rebuilds both strings through AppendLine() and then hands them to the labels,
 * while open() alone changes the size and visibility. The strings are also rebuilt while the panel
 * is folded, so opening it needs no new Refresh(). Init() has to run first, since it binds the
 * labels.
 */
#include "generator/workbench/LevelGeneratorStatsPanel.h"

#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/ui/Label.h"
#include "util/Format.h"
#include "util/Utils.h"

namespace tessel {

void LevelGeneratorStatsPanel::Init() {
    Utils::BindComponent(m_keyText, "KeyText", GetNode());
    Utils::BindComponent(m_valueText, "ValueText", GetNode());
    m_keyBuilder.clear();
    m_valueBuilder.clear();
    // Comes after the binding because open() passes over a label that is still null, which would
    // leave its text active.
    open(false);
}

void LevelGeneratorStatsPanel::open(bool value) {
    m_open = value;
    GetNode()->SetSize(m_open ? SIZE_OEPN : SIZE_CLOSED);
    // The figures would spill out of the folded square.
    if (m_keyText) m_keyText->GetNode()->SetActive(m_open);
    if (m_valueText) m_valueText->GetNode()->SetActive(m_open);
}

void LevelGeneratorStatsPanel::AppendLine(const std::string& key, const std::string& value) {
    // Both columns get their break from this one test, so an empty value still takes up a row and
    // the two stay aligned.
    if (!m_keyBuilder.empty()) {
        m_keyBuilder += '\n';
        m_valueBuilder += '\n';
    }
    m_keyBuilder += key;
    m_valueBuilder += value;
}

void LevelGeneratorStatsPanel::Refresh(const LevelGeneratorStats& stats,
                                       const std::optional<DifficultyRating>& rating) {
    m_keyBuilder.clear();
    m_valueBuilder.clear();
    for (const auto& [key, value] : stats.Lines())
        AppendLine(key, value);
    if (rating) {
        const std::string indent(INDENT_SIZE, ' ');
        // Once there are lines above, this adds an empty row to both columns.
        AppendLine("", "");
        AppendLine("Solutions", Format("{0}", rating->solutions));
        AppendLine(indent + "Capped", Format("{0}", rating->capped));
        AppendLine(indent + "Nodes", Format("{0}", rating->nodes));
        AppendLine("Difficulty",
                   rating->stopped ? std::string("unknown") : Format("{0:F2}", rating->difficulty));
    }
    if (m_keyText) m_keyText->SetText(m_keyBuilder);
    if (m_valueText) m_valueText->SetText(m_valueBuilder);
}

void LevelGeneratorStatsPanel::OnPointerClick(engine::PointerEventData&) {
    open(!m_open);
}

void LevelGeneratorStatsPanel::Update() {
    if (engine::Input::GetKeyDown(engine::Key::I)) open(!m_open);
}

}  // namespace tessel

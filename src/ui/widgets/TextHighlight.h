#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Label;
}

namespace tessel {

// Colours the words of a label written between braces: "Tap {Play}" shows "Play" in the
// highlight colour. A text without braces stays as it is, so applying twice does no harm.
class TextHighlight : public engine::Component {
public:
    // Per-object setting.
    engine::Color m_highlightColor{1.0f, 0.0f, 0.0f, 1.0f};

    // Every "{" becomes "<color=#rrggbb>" and every "}" becomes "</color>".
    static std::string GetString(std::string_view str, engine::Color color);
    static void Apply(engine::Label* label, std::string_view str, engine::Color color);

protected:
    void OnEnable() override;
    void Start() override;

private:
    void Rewrite();
};

}  // namespace tessel

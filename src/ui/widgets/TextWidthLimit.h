#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Label.h"

namespace tessel {

// Keeps a one-line label within a width: a text too wide is cut to its longest beginning that
// fits together with "...". A width of 0 or less is the label's own rectangle's width.
class TextWidthLimit : public engine::Component {
public:
    static constexpr const char* ELLIPSIS = "...";

    // Per-object setting, layout units.
    float m_maxWidth = 500.0f;

    float maxWidth() const { return m_maxWidth; }
    void maxWidth(float value);
    void Refresh();
    // The width the text must fit.
    float Limit() const;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Label> m_text;
    engine::Ref<engine::Node> m_rectTransform;
    std::string m_cachedString;
    float m_ellipsisWidth = 0.0f;
};

}  // namespace tessel

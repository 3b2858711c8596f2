#pragma once

#include <string>

#include "engine/Graphic.h"

namespace engine {

struct PictureInfo;

// A picture (or a flat colour when it has none) covering the node's rectangle, tinted by its
// colour, optionally cut to a share of its width.
class Image : public Graphic {
public:
    enum class Type { SIMPLE, SLICED };
    // What a press must land on: the whole rectangle, or the flat-topped hexagon drawn in it
    // (so a press between two diagonal tiles goes to the one under the finger).
    enum class HitShape { RECTANGLE, HEXAGON };

    const std::string& GetPicture() const { return m_picture; }
    // A picture path such as "Atlases/TilesAtlas/Tile00"; empty for a flat colour.
    void SetPicture(std::string picture);
    // The atlas entry, or null when the picture is empty or unknown.
    const PictureInfo* GetPictureInfo() const { return m_info; }

    float GetFillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);
    Type GetType() const { return m_type; }
    void SetType(Type type) {
        m_type = type;
        m_typeSet = true;
    }
    // Until a type is set, sliced exactly when the picture has nine-slice borders.
    bool IsSliced() const;

    // Sizes the node to the picture's own size (nothing without a known picture).
    void SetNativeSize();

    HitShape GetHitShape() const { return m_hitShape; }
    void SetHitShape(HitShape shape) { m_hitShape = shape; }
    bool HitTest(Vector2 world) const override;

    void Draw(DrawList& list, const DrawState& state) const override;

private:
    std::string m_picture;
    const PictureInfo* m_info = nullptr;
    float m_fillAmount = 1.0f;
    Type m_type = Type::SIMPLE;
    bool m_typeSet = false;
    HitShape m_hitShape = HitShape::RECTANGLE;
};

}  // namespace engine

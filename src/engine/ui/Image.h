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

    void Draw(DrawList& list, const DrawState& state) const override;

private:
    std::string m_picture;
    const PictureInfo* m_info = nullptr;
    float m_fillAmount = 1.0f;
    Type m_type = Type::SIMPLE;
    bool m_typeSet = false;
};

}  // namespace engine

/*
 * Keeps a picture name together with its atlas entry, looked up once when the name changes, and
 * from them answers sizing, slicing, hit and draw requests. Drawing adds one quad and then sets
 * its fill and slicing.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/Atlas.h"
#include "engine/DrawList.h"
#include "engine/Node.h"

namespace engine {

void Image::SetPicture(std::string picture) {
    if (picture == m_picture) return;
    m_picture = std::move(picture);
    m_info = m_picture.empty() ? nullptr : Atlases::Find(m_picture);
}

void Image::SetFillAmount(float amount) {
    m_fillAmount = math::Clamp01(amount);
}

bool Image::IsSliced() const {
    if (m_typeSet) return m_type == Type::SLICED;
    return m_info && (m_info->slice[0] > 0 || m_info->slice[1] > 0 || m_info->slice[2] > 0 ||
                      m_info->slice[3] > 0);
}

void Image::SetNativeSize() {
    if (!m_info || !GetNode()) return;
    GetNode()->SetSize(m_info->size);
}

bool Image::HitTest(Vector2 world) const {
    if (m_hitShape == HitShape::RECTANGLE) return Graphic::HitTest(world);
    const Rect rect = GetNode()->GetRect();
    // An empty rectangle can't be hit, and the divisions below need non-zero extents.
    if (rect.width <= 0.0f || rect.height <= 0.0f) return false;
    // In units of the half extents: corners at (+-1, 0) and (+-1/2, +-1).
    const Vector2 local = GetNode()->InverseTransformPoint(world);
    const Vector2 centre = rect.Center();
    const float u = std::fabs((local.x - centre.x) / (rect.width * 0.5f));
    const float v = std::fabs((local.y - centre.y) / (rect.height * 0.5f));
    // For a 100 by 100 rectangle, a point 40 right and 30 up of the centre gives u = 0.8 and v =
    // 0.6; 0.8 + 0.3 exceeds 1, so it misses.
    return v <= 1.0f && u + 0.5f * v <= 1.0f;
}

void Image::Draw(DrawList& list, const DrawState& state) const {
    const Color color = DrawColor(state);
    if (color.a <= 0.0f || m_fillAmount <= 0.0f) return;
    DrawCommand& c = list.AddQuad(*GetNode(), this, color, m_picture);
    c.fillAmount = m_fillAmount;
    c.sliced = IsSliced();
}

}  // namespace engine

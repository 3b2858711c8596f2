#include "engine/ui/Image.h"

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

void Image::Draw(DrawList& list, const DrawState& state) const {
    const Color color = DrawColor(state);
    if (color.a <= 0.0f || m_fillAmount <= 0.0f) return;
    DrawCommand& c = list.AddQuad(*GetNode(), this, color, m_picture);
    c.fillAmount = m_fillAmount;
    c.sliced = IsSliced();
}

}  // namespace engine

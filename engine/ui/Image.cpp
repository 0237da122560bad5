#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::ui {

void Image::SetSprite(std::string sprite) {
    _sprite = std::move(sprite);
    SetVerticesDirty();
}

void Image::SetType(ImageType type) {
    _type = type;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    if (std::isnan(amount)) {
        return;
    }
    const float clamped = std::clamp(amount, 0.0f, 1.0f);
    if (clamped != _fillAmount) {
        _fillAmount = clamped;
        SetVerticesDirty();
    }
}

void Image::OnPopulateMesh(VertexHelper& mesh) {
    const core::RectTransform* rect = Rect();
    if (rect == nullptr) {
        return;
    }
    core::Rect area = rect->LocalRect();
    if (_type == ImageType::Simple) {
        AddRectQuad(mesh, area, glm::vec2(0.0f), glm::vec2(1.0f));
        return;
    }
    if (_fillAmount <= 0.0f) {
        return;
    }
    area.Max.x = area.Min.x + area.Width() * _fillAmount;
    AddRectQuad(mesh, area, glm::vec2(0.0f), glm::vec2(_fillAmount, 1.0f));
}

} // namespace engine::ui

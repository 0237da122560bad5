#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

#include <string>

namespace engine::core {
class RectTransform;
}
namespace engine::ui {
class Text;
}

namespace App {

// A bar showing a value with an uncertainty range behind it: the value bar (FillRect) and the
// range bar (HandleRect) are both anchored at the component's left edge, and their right anchors
// give their lengths as fractions of its width. The range bar starts where the value bar does, so
// it reaches FillAmount + HandleAmount.
class RangeSliderComponent final : public engine::core::Component {
public:
    engine::core::RectTransform* FillRect = nullptr;
    engine::core::RectTransform* HandleRect = nullptr;
    engine::ui::Text* Label = nullptr;
    float FillAmount = 0.0f;
    float HandleAmount = 0.0f;

    void Init();

    // The label's text, and the colour of the value bar's image.
    void SetLabel(std::string label, const engine::math::Color& firstBarColor);
    void SetValues(float firstBarFill, float secondBarFill);
    void UpdateSlider();

private:
    engine::core::RectTransform* _rectTransform = nullptr;
};

} // namespace App

/*
 * Turns two amounts into the lengths of two overlapping bars by moving their right anchors.
 * SetValues stores the amounts as given, and UpdateSlider limits them only when it places the
 * bars, so code that writes the fields directly has to call UpdateSlider itself.
 */
#include "game/screens/widgets/RangeSliderComponent.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <utility>

namespace App {

namespace {

void SetRightAnchor(engine::core::RectTransform& rect, float fraction) {
    glm::vec2 anchor = rect.AnchorMax();
    // An unchanged fraction sets nothing, and the anchor's y is carried over.
    if (anchor.x != fraction) {
        anchor.x = fraction;
        rect.SetAnchorMax(anchor);
    }
}

// A NaN would slip through std::clamp and stretch the bar to nowhere; it counts as empty.
float Fraction(float value) {
    return value > 0.0f ? std::min(value, 1.0f) : 0.0f;
}

} // namespace

void RangeSliderComponent::Init() {
    _rectTransform = GetComponent<engine::core::RectTransform>();
}

void RangeSliderComponent::SetLabel(std::string label, const engine::math::Color& firstBarColor) {
    if (Label != nullptr) {
        Label->SetText(std::move(label));
    }
    if (FillRect != nullptr) {
        if (auto* image = FillRect->GetComponent<engine::ui::Image>()) {
            image->SetColor(firstBarColor);
        }
    }
}

void RangeSliderComponent::SetValues(float firstBarFill, float secondBarFill) {
    FillAmount = firstBarFill;
    HandleAmount = secondBarFill;
    UpdateSlider();
}

void RangeSliderComponent::UpdateSlider() {
    // Both bars are needed: with one missing neither moves, though the amounts stay stored.
    if (FillRect == nullptr || HandleRect == nullptr) {
        return;
    }
    SetRightAnchor(*FillRect, Fraction(FillAmount));
    // The sum is limited, not its parts: 0.5 and 0.25 reach 0.75, while 0.8 and 0.5 give 1.3 and
    // stop at 1.
    SetRightAnchor(*HandleRect, Fraction(FillAmount + HandleAmount));
}

} // namespace App

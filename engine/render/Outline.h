#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

#include <cstdint>

namespace engine::render {

// The outline highlight of a selectable object: an on/off highlight and a short hit flash. The
// flash's colour, fade time and intensity are configured on the effect; headless the effect only
// counts its flashes and keeps the last one's settings, which a renderer fades over FadeTime.
class Outline final : public core::Component {
public:
    math::Color OutlineColor = math::Color::White();
    float Width = 1.0f;
    math::Color FlashColor = math::Color::White();
    float FadeTime = 0.5f;
    float Intensity = 1.0f;

    bool Highlighted() const { return _highlighted; }
    void SetHighlighted(bool highlighted) { _highlighted = highlighted; }

    // A flash with the configured colour, fade time and intensity.
    void HitFlash() { HitFlash(FlashColor, FadeTime, Intensity); }
    void HitFlash(const math::Color& color, float fadeTime, float intensity);

    std::uint32_t HitFlashCount() const { return _hitFlashCount; }
    struct Flash {
        math::Color Color;
        float FadeTime = 0.0f;
        float Intensity = 0.0f;
    };
    const Flash& LastFlash() const { return _lastFlash; }
    // How strongly the last flash still shows: its intensity (at most 1) fading to 0 over its time.
    float FlashStrength() const;

    // The colour a highlighted or flashing mesh under this outline is drawn in instead of `color`.
    math::Color Apply(const math::Color& color) const;

    void Update(const core::FrameTime& time) override;

private:
    float _flashRemaining = 0.0f;
    bool _highlighted = false;
    std::uint32_t _hitFlashCount = 0;
    Flash _lastFlash{};
};

} // namespace engine::render

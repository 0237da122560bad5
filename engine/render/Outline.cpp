/*
 * Keeps a countdown for the latest hit flash and mixes highlight and flash into a mesh's colour.
 * HitFlash starts the countdown, Update runs it down and stops asking for updates at zero, and
 * Apply reads what is left through FlashStrength.
 */
#include "engine/render/Outline.h"

#include <algorithm>

namespace engine::render {

void Outline::HitFlash(const math::Color& color, float fadeTime, float intensity) {
    ++_hitFlashCount;
    _lastFlash = Flash{color, fadeTime, intensity};
    // A new flash replaces a running one; with a fade time of 0 it is counted but never shows.
    _flashRemaining = fadeTime > 0.0f ? fadeTime : 0.0f;
    SetWantsUpdate(_flashRemaining > 0.0f);
}

void Outline::Update(const core::FrameTime& time) {
    _flashRemaining -= time.DeltaTime;
    if (!(_flashRemaining > 0.0f)) {
        _flashRemaining = 0.0f;
        SetWantsUpdate(false);
    }
}

float Outline::FlashStrength() const {
    if (!(_flashRemaining > 0.0f) || !(_lastFlash.FadeTime > 0.0f)) {
        return 0.0f;
    }
    // Intensity 0.8 with 0.125 of a fade time of 0.5 left gives 0.8 × 0.25 = 0.2.
    return std::clamp(_lastFlash.Intensity, 0.0f, 1.0f) * (_flashRemaining / _lastFlash.FadeTime);
}

math::Color Outline::Apply(const math::Color& color) const {
    math::Color result = color;
    if (_highlighted) {
        // Lit: leaning to the outline's colour, and never so faint that a pad on the ground hides it.
        constexpr float Lean = 0.55f;
        result.R += (OutlineColor.R - result.R) * Lean;
        result.G += (OutlineColor.G - result.G) * Lean;
        result.B += (OutlineColor.B - result.B) * Lean;
        result.A = std::max(result.A, 0.55f);
    }
    // Mixed in after the highlight, so at strength 1 the flash colour replaces it.
    const float flash = FlashStrength();
    if (flash > 0.0f) {
        result.R += (_lastFlash.Color.R - result.R) * flash;
        result.G += (_lastFlash.Color.G - result.G) * flash;
        result.B += (_lastFlash.Color.B - result.B) * flash;
        result.A = std::max(result.A, flash);
    }
    return result;
}

} // namespace engine::render

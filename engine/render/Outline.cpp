#include "engine/render/Outline.h"

namespace engine::render {

void Outline::HitFlash(const math::Color& color, float fadeTime, float intensity) {
    ++_hitFlashCount;
    _lastFlash = Flash{color, fadeTime, intensity};
}

} // namespace engine::render

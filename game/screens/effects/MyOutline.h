#pragma once

#include "engine/math/Color.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Color32.h"
#include "engine/ui/VertexHelper.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace App {

// Draws an outline behind a UI graphic: an enlarged copy of the graphic's own triangles in one
// colour, drawn first so the graphic covers its middle. The copy is scaled about the pivot, so a
// distance of 1.1 shows a rim of a tenth of the distance from the pivot.
class MyOutline : public engine::ui::BaseMeshEffect {
public:
    const engine::math::Color& effectColor() const { return m_EffectColor; }
    void effectColor(const engine::math::Color& color);
    float effectDistance() const { return m_EffectDistance; }
    void effectDistance(float distance);
    bool useGraphicAlpha() const { return m_UseGraphicAlpha; }
    void useGraphicAlpha(bool use);

    void ModifyMesh(engine::ui::VertexHelper& mesh) override;

protected:
    // Turns vertices [start, end) into outline vertices and appends unchanged copies of them.
    void ApplyShadowZeroAlloc(std::vector<engine::ui::UIVertex>& verts, engine::ui::Color32 color,
                              std::size_t start, std::size_t end, float scale);
    void ApplyShadow(std::vector<engine::ui::UIVertex>& verts, engine::ui::Color32 color, std::size_t start,
                     std::size_t end, float scale);

private:
    engine::math::Color m_EffectColor{0.0f, 0.0f, 0.0f, 0.5f};
    float m_EffectDistance = 1.0f;
    bool m_UseGraphicAlpha = true;
    // Kept between rebuilds, so a graphic whose outline pulses every frame allocates nothing.
    std::vector<engine::ui::UIVertex> m_Verts;
};

} // namespace App

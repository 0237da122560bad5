/*
 * Rebuilds a graphic's triangle list as a scaled, tinted copy followed by the untouched originals.
 * The setters only store a value and mark the graphic dirty; ModifyMesh then does the work on the
 * next rebuild.
 */
#include "game/screens/effects/MyOutline.h"

namespace App {

void MyOutline::effectColor(const engine::math::Color& color) {
    m_EffectColor = color;
    SetGraphicDirty();
}

void MyOutline::effectDistance(float distance) {
    m_EffectDistance = distance;
    SetGraphicDirty();
}

void MyOutline::useGraphicAlpha(bool use) {
    m_UseGraphicAlpha = use;
    SetGraphicDirty();
}

void MyOutline::ModifyMesh(engine::ui::VertexHelper& mesh) {
    if (!IsActive()) {
        return;
    }
    mesh.GetUIVertexStream(m_Verts);
    ApplyShadow(m_Verts, engine::ui::ToColor32(m_EffectColor), 0, m_Verts.size(), m_EffectDistance);
    mesh.Clear();
    mesh.AddUIVertexTriangleStream(m_Verts);
}

void MyOutline::ApplyShadowZeroAlloc(std::vector<engine::ui::UIVertex>& verts, engine::ui::Color32 color,
                                     std::size_t start, std::size_t end, float scale) {
    if (verts.capacity() < verts.size() * 2) {
        verts.reserve(verts.size() * 2);
    }
    // Fixed before the loop appends to the vector, so the copies are not processed in turn. With 6
    // vertices, 0 to 5 become the outline and the originals land at 6 to 11, drawn later and so on
    // top.
    end = std::min(end, verts.size());
    for (std::size_t i = start; i < end; ++i) {
        const engine::ui::UIVertex original = verts[i];
        verts.push_back(original);
        // Taken after push_back, which could otherwise move the storage and leave the reference
        // dangling.
        engine::ui::UIVertex& outline = verts[i];
        outline.Position = original.Position * scale;
        engine::ui::Color32 tinted = color;
        if (m_UseGraphicAlpha) {
            // Scales one alpha by the other: 128 and 128 give 16384 / 255, which is 64. The
            // unsigned arithmetic keeps the product from being cut to a byte.
            tinted.A = static_cast<std::uint8_t>(static_cast<unsigned>(color.A) * original.Color.A / 255u);
        }
        outline.Color = tinted;
    }
}

void MyOutline::ApplyShadow(std::vector<engine::ui::UIVertex>& verts, engine::ui::Color32 color,
                            std::size_t start, std::size_t end, float scale) {
    if (verts.capacity() < verts.size() * 2) {
        verts.reserve(verts.size() * 2);
    }
    ApplyShadowZeroAlloc(verts, color, start, end, scale);
}

} // namespace App

/*
 * Builds a graphic's mesh on demand and caches it: Mesh checks the dirty flag and compares size
 * and pivot with the last build, and Rebuild lets OnPopulateMesh fill the mesh before the
 * modifiers change it. AddRectQuad writes the graphic's own colour into the vertices, while
 * EffectiveColor works out tint and group alpha when asked.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IMeshModifier.h"

namespace engine::ui {

void Graphic::SetColor(const math::Color& color) {
    if (_color == color) {
        return;
    }
    _color = color;
    SetVerticesDirty();
}

math::Color Graphic::EffectiveColor() const {
    const float groupAlpha = CanvasGroup::EffectiveAlpha(Object());
    // Group alpha scales alpha only: 0.8 with a tint alpha of 0.5 and a group alpha of 0.5 gives
    // 0.2.
    return {_color.R * _tint.R, _color.G * _tint.G, _color.B * _tint.B, _color.A * _tint.A * groupAlpha};
}

Canvas* Graphic::GetCanvas() const {
    return GetComponentInParent<Canvas>();
}

bool Graphic::IsRaycastLocationValid(const glm::vec2& screenPoint) const {
    const core::RectTransform* rect = Rect();
    return rect != nullptr && rect->WorldRect().Contains(screenPoint);
}

const VertexHelper& Graphic::Mesh() {
    const core::RectTransform* rect = Rect();
    const glm::vec2 size = rect != nullptr ? rect->Size() : glm::vec2(0.0f);
    const glm::vec2 pivot = rect != nullptr ? rect->Pivot() : glm::vec2(0.5f);
    // The quad is laid out in the local rectangle, so a new size or pivot calls for a rebuild even
    // when nothing marked the vertices dirty.
    if (_verticesDirty || size != _builtSize || pivot != _builtPivot) {
        Rebuild();
    }
    return _mesh;
}

void Graphic::Rebuild() {
    const core::RectTransform* rect = Rect();
    _builtSize = rect != nullptr ? rect->Size() : glm::vec2(0.0f);
    _builtPivot = rect != nullptr ? rect->Pivot() : glm::vec2(0.5f);
    _verticesDirty = false;
    _mesh.Clear();
    OnPopulateMesh(_mesh);
    Object().GetComponents(_modifiers);
    for (IMeshModifier* modifier : _modifiers) {
        const auto* component = dynamic_cast<const core::Component*>(modifier);
        // Each modifier works on what the previous one left. One that is not a component has no
        // enabled state to check, so it is run.
        if (component == nullptr || component->IsActiveAndEnabled()) {
            modifier->ModifyMesh(_mesh);
        }
    }
}

void Graphic::OnPopulateMesh(VertexHelper& mesh) {
    const core::RectTransform* rect = Rect();
    // Without a rectangle no quad is added, though modifiers still run on the empty mesh.
    if (rect == nullptr) {
        return;
    }
    AddRectQuad(mesh, rect->LocalRect(), glm::vec2(0.0f), glm::vec2(1.0f));
}

void Graphic::AddRectQuad(VertexHelper& mesh, const core::Rect& area, const glm::vec2& uvMin,
                          const glm::vec2& uvMax) const {
    const Color32 color = ToColor32(_color);
    const UIVertex corners[4] = {
        {{area.Min.x, area.Min.y, 0.0f}, color, {uvMin.x, uvMin.y}},
        {{area.Min.x, area.Max.y, 0.0f}, color, {uvMin.x, uvMax.y}},
        {{area.Max.x, area.Max.y, 0.0f}, color, {uvMax.x, uvMax.y}},
        {{area.Max.x, area.Min.y, 0.0f}, color, {uvMax.x, uvMin.y}},
    };
    mesh.AddQuad(corners);
}

} // namespace engine::ui

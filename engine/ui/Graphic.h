#pragma once

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/math/Color.h"
#include "engine/ui/VertexHelper.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine::ui {

class Canvas;
class IMeshModifier;

// Something drawn on a canvas: a colour, whether it catches the UI ray cast, and the mesh it
// builds. The mesh is rebuilt lazily (on the next Mesh() call) after SetVerticesDirty or a change
// of the rectangle's size or pivot; the object's IMeshModifier components then reshape it.
// Vertex positions are relative to the pivot, in pixels.
class Graphic : public core::Component {
public:
    const math::Color& Color() const { return _color; }
    void SetColor(const math::Color& color);
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    // The selectable state colour (pressed, disabled) drawn on top of Color; white when plain.
    const math::Color& Tint() const { return _tint; }
    void SetTint(const math::Color& tint) { _tint = tint; }

    // Color × tint, with alpha also multiplied by the canvas groups above.
    math::Color EffectiveColor() const;

    core::RectTransform* Rect() const { return GetComponent<core::RectTransform>(); }
    Canvas* GetCanvas() const;

    // Whether a screen point lies on this graphic for the ray cast (inside its world rectangle).
    virtual bool IsRaycastLocationValid(const glm::vec2& screenPoint) const;

    void SetVerticesDirty() { _verticesDirty = true; }
    bool VerticesDirty() const { return _verticesDirty; }
    // The current geometry, rebuilt first when it is out of date.
    const VertexHelper& Mesh();
    // Rebuilds now, whether dirty or not.
    void Rebuild();

protected:
    // Fills the mesh; the default is one quad over the rectangle in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& mesh);
    void AddRectQuad(VertexHelper& mesh, const core::Rect& area, const glm::vec2& uvMin,
                     const glm::vec2& uvMax) const;

    void OnEnable() override { SetVerticesDirty(); }

private:
    math::Color _color = math::Color::White();
    math::Color _tint = math::Color::White();
    bool _raycastTarget = true;
    bool _verticesDirty = true;
    glm::vec2 _builtSize{-1.0f};
    glm::vec2 _builtPivot{-1.0f};
    VertexHelper _mesh;
    std::vector<IMeshModifier*> _modifiers; // scratch, kept to avoid allocating per rebuild
};

} // namespace engine::ui

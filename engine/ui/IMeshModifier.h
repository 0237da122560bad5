#pragma once

namespace engine::ui {

class VertexHelper;

// Implemented by components that change a graphic's geometry (outlines, shadows). The graphic on
// the same object runs each enabled one, in component order, whenever it rebuilds its mesh.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& mesh) = 0;
};

} // namespace engine::ui

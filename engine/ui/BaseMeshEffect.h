#pragma once

#include "engine/core/Component.h"
#include "engine/ui/IMeshModifier.h"

namespace engine::ui {

class Graphic;

// Base of mesh effects that live beside a graphic: turning the effect on or off redraws it.
class BaseMeshEffect : public core::Component, public IMeshModifier {
public:
    // The graphic on the same object, or null.
    Graphic* GetGraphic() const;
    // Enabled on an active object: only then does it change the mesh.
    bool IsActive() const { return IsActiveAndEnabled(); }
    // Marks the graphic for a rebuild; does nothing without a graphic.
    void SetGraphicDirty() const;

protected:
    void OnEnable() override { SetGraphicDirty(); }
    void OnDisable() override { SetGraphicDirty(); }
};

} // namespace engine::ui

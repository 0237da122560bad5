#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine::core {
class RectTransform;
}

namespace engine::ui {

// The root of a UI tree, drawn in screen space: its rectangle covers the screen with the origin
// at the bottom-left corner and y up, so a UI node's world position is in screen pixels.
// Canvases with a higher sort order are drawn (and hit) above lower ones; a canvas below another
// canvas is part of that canvas's tree and its own sort order does not count.
class Canvas final : public core::Component {
public:
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int sortOrder) { _sortOrder = sortOrder; }

    const glm::vec2& ScreenSize() const { return _screenSize; }
    // Resizes the canvas rectangle to the screen and places it over it. The size is in canvas units:
    // screen pixels divided by the scale factor.
    void SetScreenSize(const glm::vec2& size);
    // Screen pixels per canvas unit (1 unless a scaler fits a reference layout to the window).
    float ScaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float factor); // positive and finite, else refused

    // True when no canvas sits above this one.
    bool IsRootCanvas() const;
    // The canvas whose tree holds `object` (the outermost one), or null.
    static Canvas* RootCanvasOf(const core::SceneObject& object);

protected:
    void Awake() override;

private:
    core::RectTransform& Rect();

    void Place();

    int _sortOrder = 0;
    glm::vec2 _screenSize{1920.0f, 1080.0f};
    float _scaleFactor = 1.0f;
};

} // namespace engine::ui

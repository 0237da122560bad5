/*
 * Narrows a clip rectangle step by step as a canvas tree is walked. Enter returns the viewport
 * count from before the object, and Leave cuts the list back to it, so the two calls must nest
 * like the tree.
 */
#include "engine/ui/UiClipper.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>

namespace engine::ui {

std::size_t UiClipper::Enter(const core::SceneObject& object, core::Rect& clip) {
    const std::size_t mark = _viewports.size();
    const core::RectTransform* rect = object.GetComponent<core::RectTransform>();
    // A viewport below its scroll rect was noted at the ancestor and clips when the walk reaches
    // it.
    bool clips = rect != nullptr && std::find(_viewports.begin(), _viewports.end(), rect) != _viewports.end();
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        const core::Component& component = object.ComponentAt(i);
        if (!component.Enabled()) {
            continue;
        }
        if (const auto* scroll = dynamic_cast<const ScrollRect*>(&component)) {
            if (const core::RectTransform* viewport = scroll->Viewport()) {
                _viewports.push_back(viewport);
                // Covers a scroll rect that is its own viewport, noted too late for the search
                // above.
                clips = clips || viewport == rect;
            }
        } else if (dynamic_cast<const RectMask2D*>(&component) != nullptr) {
            clips = true;
        }
    }
    if (clips && rect != nullptr) {
        clip = Intersect(clip, rect->WorldRect());
    }
    return mark;
}

} // namespace engine::ui

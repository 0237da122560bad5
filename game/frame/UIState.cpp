/*
 * Indexes the stage's tappable areas by type and refuses a second area of the same type.
 */
#include "game/frame/UIState.h"

#include "game/frame/ManagementClickAreaBehavior.h"

#include "engine/core/SceneObject.h"

#include <stdexcept>
#include <string>

namespace App {

UIState::UIState(const ClickAreas& clickAreas) {
    for (ManagementClickAreaBehavior* area : clickAreas) {
        const auto [existing, added] = ManageClickAreas.emplace(area->Type, area);
        // On a duplicate, emplace keeps the first area and returns it, so the message can name
        // both objects.
        if (!added) {
            throw std::runtime_error("two tappable areas of type " + std::string(ToString(area->Type)) +
                                     ": " + existing->second->Object().Name() + " and " +
                                     area->Object().Name());
        }
    }
}

} // namespace App

/*
 * Picks the one EventSystem to keep before deleting any, then destroys the objects of the others
 * and logs each. With three systems of which the second is tagged, the first and third go.
 */
#include "game/frame/EventSystemFix.h"

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"

#include <vector>

namespace App {

void EventSystemFix::Init(Quillaret::Common::IFeatureLogger& logger, engine::core::SceneManager& scenes) {
    std::vector<engine::ui::EventSystem*> systems;
    scenes.FindComponentsOfType<engine::ui::EventSystem>(false, systems);
    engine::ui::EventSystem* kept = nullptr;
    for (auto* system : systems) {
        if (system->Object().CompareTag("EventSystem")) {
            kept = system;
            break;
        }
    }
    // When nothing was found, `kept` stays null and the loop below has nothing to visit.
    if (kept == nullptr && !systems.empty()) {
        kept = systems.front();
        logger.Warning("[EventSystemFix] no EventSystem is tagged, keeping " + kept->Object().Name());
    }
    for (auto* system : systems) {
        if (system != kept) {
            logger.Warning("[EventSystemFix] deleted duplicate EventSystem " + system->Object().Name());
            system->Object().Destroy();
        }
    }
}

} // namespace App

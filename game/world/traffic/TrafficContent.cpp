/*
 * Makes the scrap truck and the traffic car buildable from authored content: each gets a
 * registered type name, and the car also gets a reader for its optional model list. A missing or
 * null list leaves the car's models as they are; otherwise the list is sized first and filled as
 * object references resolve.
 */
#include "game/world/traffic/TrafficContent.h"

#include "game/world/traffic/ScrapVehicleBehavior.h"
#include "game/world/traffic/TrafficVehicle.h"

#include "engine/compose/SceneContexts.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentNode.h"
#include "engine/core/SceneObject.h"

namespace App {

void RegisterTrafficContent(engine::content::ComponentRegistry& components,
                            engine::compose::ComponentInjectors& injectors) {
    injectors.Register<ScrapVehicleBehavior>(components, "ScrapVehicleBehavior");
    injectors.Register<TrafficVehicle>(
        components, "TrafficVehicle",
        [](TrafficVehicle& car, const engine::content::ContentNode& fields,
           engine::content::ComponentBuildContext& context) {
            const auto models = fields.Find("CarModels");
            if (!models || models->IsNull()) {
                return;
            }
            // Sized before the first reference is requested, so each callback can write its own
            // slot by index; a slot stays null until its reference resolves.
            car.CarModels.assign(models->Size(), nullptr);
            for (std::size_t i = 0; i < models->Size(); ++i) {
                context.ObjectRef(models->At(i), [&car, i](engine::core::SceneObject& object) {
                    car.CarModels[i] = &object;
                });
            }
        });
}

} // namespace App

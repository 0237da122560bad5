/*
 * Registers the crusher's two component types under the names their templates use. For a crusher
 * it also reads four object references and stores the transforms they resolve to; a scrap cube has
 * no fields to read.
 */
#include "game/world/crusher/CrusherContent.h"

#include "game/world/crusher/CrusherComponent.h"
#include "game/world/crusher/ScrapCubeComponent.h"

#include "engine/compose/SceneContexts.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentNode.h"
#include "engine/core/SceneObject.h"

#include <string_view>

namespace App {

void RegisterCrusherContent(engine::content::ComponentRegistry& components,
                            engine::compose::ComponentInjectors& injectors) {
    injectors.Register<CrusherComponent>(
        components, "CrusherComponent",
        [](CrusherComponent& crusher, const engine::content::ContentNode& fields,
           engine::content::ComponentBuildContext& context) {
            auto marker = [&](std::string_view key, engine::core::Transform*& slot) {
                // The captured slot refers to the component's own pointer member, not to this
                // lambda's frame, so the callback can still write it after marker has returned, as
                // long as the component lives.
                context.ObjectRef(fields.Get(key), [&slot](engine::core::SceneObject& object) {
                    slot = &object.GetTransform();
                });
            };
            marker("Ram", crusher.Ram);
            marker("RamEndTravel", crusher.RamEndTravel);
            marker("DropOff", crusher.DropOff);
            marker("Staging", crusher.Staging);
        });
    injectors.Register<ScrapCubeComponent>(components, "ScrapCubeComponent");
}

} // namespace App

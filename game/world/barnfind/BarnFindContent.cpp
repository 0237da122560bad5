/*
 * Teaches the content loader to build the truck component from template fields, turning the
 * authored paths into pointers on the truck through the build context.
 */
#include "game/world/barnfind/BarnFindContent.h"

#include "game/world/barnfind/BarnFindBehavior.h"

#include "engine/compose/SceneContexts.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentNode.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Outline.h"

namespace App {

void RegisterBarnFindContent(engine::content::ComponentRegistry& components,
                             engine::compose::ComponentInjectors& injectors) {
    injectors.Register<BarnFindBehavior>(
        components, "BarnFindBehavior",
        [](BarnFindBehavior& truck, const engine::content::ContentNode& fields,
           engine::content::ComponentBuildContext& context) {
            // The callback writes into the truck by reference, so the truck must stay at its
            // address until the path is resolved.
            context.ObjectRef(fields.Get("FlatbedPosition"), [&truck](engine::core::SceneObject& object) {
                truck.FlatbedPosition = &object.GetTransform();
            });
            // When the field is absent the pointer stays null, which the truck's handlers check
            // for.
            if (const auto outline = fields.Find("Outline")) {
                context.ComponentRef(*outline, truck.Outline, "Outline");
            }
        });
}

} // namespace App

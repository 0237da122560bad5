/*
 * Registers the loader for the "ForkliftBehavior" content type, whose callback fills the agent's
 * public pointers from the fields of one authored object. The references are resolved through the
 * build context, and the callbacks capture the agent by reference, so it must still exist when
 * they run.
 */
#include "game/world/forklift/ForkliftContent.h"

#include "game/world/forklift/ForkliftBehavior.h"

#include "engine/compose/SceneContexts.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentNode.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Outline.h"

namespace App {

void RegisterForkliftContent(engine::content::ComponentRegistry& components,
                             engine::compose::ComponentInjectors& injectors) {
    injectors.Register<ForkliftBehavior>(
        components, "ForkliftBehavior",
        [](ForkliftBehavior& forklift, const engine::content::ContentNode& fields,
           engine::content::ComponentBuildContext& context) {
            context.ObjectRef(fields.Get("Forks"), [&forklift](engine::core::SceneObject& object) {
                forklift.Forks = &object.GetTransform();
            });
            context.ObjectRef(fields.Get("ForksPosition"), [&forklift](engine::core::SceneObject& object) {
                forklift.ForksPosition = &object.GetTransform();
            });
            // Find allows the field to be absent, in which case the agent's Outline keeps its null
            // default.
            if (const auto outline = fields.Find("Outline")) {
                context.ComponentRef(*outline, forklift.Outline, "Outline");
            }
        });
}

} // namespace App

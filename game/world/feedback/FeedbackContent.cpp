/*
 * Makes the render components and the feedback components known to scene content and to dependency
 * injection. Content fields are read here only for the tutorial target: a checked type number and
 * an optional reference to the object it follows.
 */
#include "game/world/feedback/FeedbackContent.h"

#include "game/rules/tutorial/TutorialFocusEntity.h"
#include "game/world/BuyCrossBehavior.h"
#include "game/world/EntityNotification.h"

#include "engine/compose/SceneContexts.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentNode.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/render/RenderComponentTypes.h"

#include <string>

namespace App {

namespace {

// A missing "Type" gives None. A number below None or above JunkVehicle is reported on its own
// content node, so a type added after JunkVehicle needs the upper bound moved too.
TutorialFocusItemType ReadFocusType(const engine::content::ContentNode& fields) {
    const auto value = fields.Find("Type");
    if (!value) {
        return TutorialFocusItemType::None;
    }
    const int number = value->AsInt();
    if (number < static_cast<int>(TutorialFocusItemType::None) ||
        number > static_cast<int>(TutorialFocusItemType::JunkVehicle)) {
        value->Fail("no tutorial target type has the number " + std::to_string(number));
    }
    return static_cast<TutorialFocusItemType>(number);
}

} // namespace

void RegisterFeedbackContent(engine::content::ComponentRegistry& components,
                             engine::compose::ComponentInjectors& injectors) {
    engine::render::RegisterRenderComponents(components);
    injectors.Register<engine::render::Animator>();
    injectors.Register<EntityNotification>(components, "EntityNotification");
    injectors.Register<BuyCrossBehavior>(components, "BuyCrossBehavior");
    injectors.Register<TutorialFocusEntity>(
        components, "TutorialFocusEntity",
        [](TutorialFocusEntity& entity, const engine::content::ContentNode& fields,
           engine::content::ComponentBuildContext& context) {
            entity.Type = ReadFocusType(fields);
            if (const auto followed = fields.Find("Transform")) {
                // The callback writes through a reference to the entity, so the entity must still
                // be at the same address when the context runs it. Without the field, the entity's
                // Transform is left as it was.
                context.ObjectRef(*followed, [&entity](engine::core::SceneObject& object) {
                    entity.Transform = &object.GetTransform();
                });
            }
        });
}

} // namespace App

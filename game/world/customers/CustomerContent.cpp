/*
 * Registers the customer and customer vehicle components and fills their fields from template
 * data. Model lists go through ReadObjects, which sizes the target first and lets each object
 * reference fill its own slot.
 */
#include "game/world/customers/CustomerContent.h"

#include "game/world/CustomerComponent.h"
#include "game/world/customers/CustomerVehicleComponent.h"

#include "engine/compose/SceneContexts.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentNode.h"
#include "engine/core/SceneObject.h"

#include <vector>

namespace App {

namespace {

// Fills `into` with the objects of a list of object paths, in order.
void ReadObjects(const engine::content::ContentNode& fields, const char* key,
                 std::vector<engine::core::SceneObject*>& into,
                 engine::content::ComponentBuildContext& context) {
    const auto objects = fields.Find(key);
    // A missing or null list leaves the target as it was, so a template may omit it.
    if (!objects || objects->IsNull()) {
        return;
    }
    // The slots exist before any reference is asked for, since the callbacks write by index: three
    // paths give three nulls, and the second path's callback fills slot 1. The list's order
    // therefore holds whatever order they run in.
    into.assign(objects->Size(), nullptr);
    for (std::size_t i = 0; i < objects->Size(); ++i) {
        // i is copied because the loop moves on, while into refers to the component's own vector,
        // which must not shrink or go away before the callbacks have run.
        context.ObjectRef(objects->At(i),
                          [&into, i](engine::core::SceneObject& object) { into[i] = &object; });
    }
}

} // namespace

void RegisterCustomerContent(engine::content::ComponentRegistry& components,
                             engine::compose::ComponentInjectors& injectors) {
    injectors.Register<CustomerComponent>(components, "CustomerComponent",
                                          [](CustomerComponent& customer,
                                             const engine::content::ContentNode& fields,
                                             engine::content::ComponentBuildContext& context) {
                                              ReadObjects(fields, "Models", customer.Models, context);
                                              // Optional: without it the component keeps its own
                                              // value for Home.
                                              if (const auto home = fields.Find("Home")) {
                                                  customer.Home = home->AsVec3();
                                              }
                                          });
    injectors.Register<CustomerVehicleComponent>(components, "CustomerVehicleComponent",
                                                 [](CustomerVehicleComponent& car,
                                                    const engine::content::ContentNode& fields,
                                                    engine::content::ComponentBuildContext& context) {
                                                     ReadObjects(fields, "CarModels", car.CarModels, context);
                                                 });
}

} // namespace App

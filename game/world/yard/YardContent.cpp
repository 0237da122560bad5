/*
 * Registers four yard component types, each with a builder that copies authored fields into a
 * newly made component. Plain data is not copied here: every field is a reference to another
 * object or component, handed to the build context together with the place to store it. The
 * builders only wire pointers; the counters start showing numbers when their Init is called.
 */
#include "game/world/yard/YardContent.h"

#include "game/world/yard/CashierComponent.h"
#include "game/world/yard/JunkVehicleBehavior.h"
#include "game/world/yard/YardCounterComponents.h"

#include "engine/compose/SceneContexts.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentNode.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Outline.h"
#include "engine/render/TextLabel3D.h"

namespace App {

namespace {

using engine::content::ComponentBuildContext;
using engine::content::ContentNode;

// A missing key and an explicit null are treated alike: the slot is not touched and keeps the
// value the component gave it.
template <class T>
void OptionalComponentRef(const ContentNode& fields, std::string_view key, ComponentBuildContext& context,
                          T*& slot, std::string_view typeName) {
    if (const auto value = fields.Find(key); value && !value->IsNull())
        context.ComponentRef(*value, slot, typeName);
}

} // namespace

void RegisterYardContent(engine::content::ComponentRegistry& components,
                         engine::compose::ComponentInjectors& injectors) {
    injectors.Register<JunkVehicleBehavior>(
        components, "JunkVehicleBehavior",
        [](JunkVehicleBehavior& view, const ContentNode& fields, ComponentBuildContext& context) {
            const ContentNode models = fields.Get("Models");
            // Sized up front so each callback can write by index, which keeps the authored order
            // whatever order the references resolve in. Three entries give three null slots, and
            // the callback with i = 2 fills the last; i is captured by value so each callback
            // keeps its own index.
            view.Models.assign(models.Size(), nullptr);
            for (std::size_t i = 0; i < models.Size(); ++i)
                context.ObjectRef(models.At(i), [&view, i](engine::core::SceneObject& object) {
                    view.Models[i] = &object;
                });
        });
    injectors.Register<CashierComponent>(
        components, "CashierComponent",
        [](CashierComponent& desk, const ContentNode& fields, ComponentBuildContext& context) {
            OptionalComponentRef(fields, "Outline", context, desk.Outline, "Outline");
        });
    injectors.Register<YardCounterComponent>(
        components, "YardCounterComponent",
        [](YardCounterComponent& counter, const ContentNode& fields, ComponentBuildContext& context) {
            // Without this field CounterText stays null, which makes Init look for a label itself.
            OptionalComponentRef(fields, "CounterText", context, counter.CounterText, "TextLabel3D");
        });
    injectors.Register<ParkingCounterComponent>(
        components, "ParkingCounterComponent",
        [](ParkingCounterComponent& counter, const ContentNode& fields, ComponentBuildContext& context) {
            OptionalComponentRef(fields, "CounterText", context, counter.CounterText, "TextLabel3D");
        });
}

} // namespace App

/*
 * Connects scene content to the installer's marker fields through a table of names and member
 * pointers. When an installer is built, the registered callback looks up each name in the content
 * and asks the build context for the object it refers to. The context hands that object to a small
 * callback, which stores it in the matching field. Nothing is validated here; a required marker
 * that is still null is reported later, when the layout runs.
 */
#include "game/world/layout/SceneLayoutContent.h"

#include "game/world/layout/SceneComponentInstaller.h"

#include "engine/compose/SceneContexts.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentNode.h"
#include "engine/core/SceneObject.h"

#include <string_view>
#include <utility>

namespace App {

void RegisterSceneLayoutContent(engine::content::ComponentRegistry& components,
                                engine::compose::ComponentInjectors& injectors) {
    injectors.Register<SceneComponentInstaller>(
        components, "SceneComponentInstaller",
        [](SceneComponentInstaller& installer, const engine::content::ContentNode& fields,
           engine::content::ComponentBuildContext& context) {
            using Field = engine::core::SceneObject* SceneComponentInstaller::*;
            // Each key is spelled like its field, which is also the name the layout's errors use.
            // A new marker field needs a row here, or its content value is never looked up and the
            // field stays null. Being static and constexpr, the table is shared by all installers
            // built.
            static constexpr std::pair<std::string_view, Field> markers[] = {
                {"CheckoutCashiersContainer", &SceneComponentInstaller::CheckoutCashiersContainer},
                {"PartsShopCashiersContainer", &SceneComponentInstaller::PartsShopCashiersContainer},
                {"ToolRentalCashiersContainer", &SceneComponentInstaller::ToolRentalCashiersContainer},
                {"CrusherContainer", &SceneComponentInstaller::CrusherContainer},
                {"RecycleLoadingPickUp", &SceneComponentInstaller::RecycleLoadingPickUp},
                {"RecycleLoadingScrapPile", &SceneComponentInstaller::RecycleLoadingScrapPile},
                {"ServiceUnloadingAreasContainer", &SceneComponentInstaller::ServiceUnloadingAreasContainer},
                {"ServiceParkingSpotContainer", &SceneComponentInstaller::ServiceParkingSpotContainer},
                {"BarnFindUnloading", &SceneComponentInstaller::BarnFindUnloading},
                {"BarnFindStagingPosition", &SceneComponentInstaller::BarnFindStagingPosition},
                {"CoreParkingSpots", &SceneComponentInstaller::CoreParkingSpots},
                {"PartsShopParkingSpots", &SceneComponentInstaller::PartsShopParkingSpots},
                {"YardSpotContainer", &SceneComponentInstaller::YardSpotContainer},
                {"AirDancer", &SceneComponentInstaller::AirDancer},
                {"BuyServiceArea", &SceneComponentInstaller::BuyServiceArea},
                {"BuyPartsShop", &SceneComponentInstaller::BuyPartsShop},
                {"BuyToolRental", &SceneComponentInstaller::BuyToolRental},
                {"BuyAdvertising", &SceneComponentInstaller::BuyAdvertising},
                {"CoreParkingLevels", &SceneComponentInstaller::CoreParkingLevels},
                {"PartsShopParkingLevels", &SceneComponentInstaller::PartsShopParkingLevels},
                {"PartsShopLevels", &SceneComponentInstaller::PartsShopLevels},
                {"ToolRentalLevels", &SceneComponentInstaller::ToolRentalLevels},
                {"AdvertisingLevels", &SceneComponentInstaller::AdvertisingLevels},
                {"ServiceAreaLevels", &SceneComponentInstaller::ServiceAreaLevels},
                {"YardLevels", &SceneComponentInstaller::YardLevels},
                {"CheckoutLevels", &SceneComponentInstaller::CheckoutLevels},
            };
            for (const auto& [key, field] : markers) {
                // A marker left out stays null; the layout names the required ones it misses.
                if (const auto value = fields.Find(key)) {
                    // For "CrusherContainer" this is installer.CrusherContainer itself, not a copy
                    // of the pointer.
                    engine::core::SceneObject*& slot = installer.*field;
                    // The callback captures a reference to the installer's field, so it stays
                    // valid after this loop step, but the installer must still exist when it is
                    // called. Until then the field is null, so the markers must be delivered
                    // before the layout reads them.
                    context.ObjectRef(*value, [&slot](engine::core::SceneObject& object) { slot = &object; });
                }
            }
        });
}

} // namespace App

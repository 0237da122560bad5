#pragma once

#include "game/model/jobs/Crusher.h"
#include "game/model/layout/SceneComponentSettings.h"
#include "game/model/places/Cashier.h"
#include "game/model/places/ParkingSpot.h"
#include "game/model/places/UnloadingArea.h"

#include "engine/core/Component.h"
#include "engine/di/IInstaller.h"
#include "engine/di/Inject.h"

#include <string_view>
#include <vector>

namespace engine::core {
class SceneObject;
}
namespace engine::di {
class Container;
}
namespace Quillaret::Common {
class IFeatureLogger;
}
namespace Blueprint::Stage1 {
class IJunkyardBP;
}
namespace AppData::Configs {
class CheckoutConfig;
class PartsShopConfig;
class ToolRentalConfig;
class ServiceAreaConfig;
} // namespace AppData::Configs
namespace AppData::Upgrades {
class EntityUpgrade;
}
namespace App::Save {
class SaveSystem;
}

namespace App {

// The stage scene's layout: turns the scene's marker objects (each a container whose children are the
// markers) into the yard's places, desks and machines, and binds the result as SceneComponentSettings.
// Children count in scene order, which decides ids, opening levels and which configured upgrade each
// desk and crusher serves. A scene that does not fit its configuration (a required marker missing, more
// desks or crushers than configured upgrades, a desk or unloading area without its child) stops the
// stage with a DataFactoryException naming the marker.
//
// Asking for the stage's SaveSystem here makes it the first to be built, so its save on pause and on
// quit (the saver's own hooks) is in place from the start of the stage. A context without a saver
// (tools that only lay a scene out) passes none.
class SceneComponentInstaller final : public engine::core::Component, public engine::di::IInstaller {
public:
    engine::core::SceneObject* CheckoutCashiersContainer = nullptr;
    engine::core::SceneObject* PartsShopCashiersContainer = nullptr;
    engine::core::SceneObject* ToolRentalCashiersContainer = nullptr;
    engine::core::SceneObject* CrusherContainer = nullptr;
    engine::core::SceneObject* RecycleLoadingPickUp = nullptr;
    engine::core::SceneObject* RecycleLoadingScrapPile = nullptr;
    engine::core::SceneObject* ServiceUnloadingAreasContainer = nullptr;
    engine::core::SceneObject* ServiceParkingSpotContainer = nullptr;
    engine::core::SceneObject* BarnFindUnloading = nullptr;
    engine::core::SceneObject* BarnFindStagingPosition = nullptr;
    engine::core::SceneObject* CoreParkingSpots = nullptr;
    engine::core::SceneObject* PartsShopParkingSpots = nullptr;
    engine::core::SceneObject* YardSpotContainer = nullptr;
    engine::core::SceneObject* AirDancer = nullptr;
    engine::core::SceneObject* BuyServiceArea = nullptr;
    engine::core::SceneObject* BuyPartsShop = nullptr;
    engine::core::SceneObject* BuyToolRental = nullptr;
    engine::core::SceneObject* BuyAdvertising = nullptr;
    engine::core::SceneObject* CoreParkingLevels = nullptr;
    engine::core::SceneObject* PartsShopParkingLevels = nullptr;
    engine::core::SceneObject* PartsShopLevels = nullptr;
    engine::core::SceneObject* ToolRentalLevels = nullptr;
    engine::core::SceneObject* AdvertisingLevels = nullptr;
    engine::core::SceneObject* ServiceAreaLevels = nullptr;
    engine::core::SceneObject* YardLevels = nullptr;
    // Optional: a scene without checkout dressing leaves SceneComponentSettings.Checkout absent.
    engine::core::SceneObject* CheckoutLevels = nullptr;
    SceneComponentSettings SceneComponents;

    using InitInject =
        engine::di::Inject<Quillaret::Common::IFeatureLogger&, Save::SaveSystem*,
                           Blueprint::Stage1::IJunkyardBP&, AppData::Configs::CheckoutConfig&,
                           AppData::Configs::PartsShopConfig&, AppData::Configs::ToolRentalConfig&,
                           AppData::Configs::ServiceAreaConfig&, AppData::Entities::Cashier::Factory&,
                           AppData::Entities::ParkingSpot::Factory&,
                           AppData::Entities::UnloadingArea::Factory&, AppData::Entities::Crusher::Factory&,
                           engine::di::Container&>;
    void Init(Quillaret::Common::IFeatureLogger& logger, Save::SaveSystem* saveSystem,
              Blueprint::Stage1::IJunkyardBP& junkyardBP, AppData::Configs::CheckoutConfig& checkoutConfig,
              AppData::Configs::PartsShopConfig& partsShopConfig,
              AppData::Configs::ToolRentalConfig& toolRentalConfig,
              AppData::Configs::ServiceAreaConfig& serviceAreaConfig,
              AppData::Entities::Cashier::Factory& cashierFactory,
              AppData::Entities::ParkingSpot::Factory& parkingSpotFactory,
              AppData::Entities::UnloadingArea::Factory& unloadingAreaFactory,
              AppData::Entities::Crusher::Factory& crusherFactory, engine::di::Container& container);

    // Binds SceneComponentSettings and fills it from the markers.
    void InstallBindings(engine::di::Container& container) override;

private:
    void Layout();
    void LayoutCashiers(engine::core::SceneObject* container, std::string_view field,
                        const std::vector<AppData::Upgrades::EntityUpgrade*>& upgrades,
                        std::vector<std::shared_ptr<AppData::Entities::Cashier>>& into);

    Quillaret::Common::IFeatureLogger* _logger = nullptr;
    Blueprint::Stage1::IJunkyardBP* _junkyardBP = nullptr;
    AppData::Configs::CheckoutConfig* _checkoutConfig = nullptr;
    AppData::Configs::PartsShopConfig* _partsShopConfig = nullptr;
    AppData::Configs::ToolRentalConfig* _toolRentalConfig = nullptr;
    AppData::Configs::ServiceAreaConfig* _serviceAreaConfig = nullptr;
    AppData::Entities::Cashier::Factory* _cashierFactory = nullptr;
    AppData::Entities::ParkingSpot::Factory* _parkingSpotFactory = nullptr;
    AppData::Entities::UnloadingArea::Factory* _unloadingAreaFactory = nullptr;
    AppData::Entities::Crusher::Factory* _crusherFactory = nullptr;
    engine::di::Container* _container = nullptr;
};

} // namespace App

#pragma once

#include "game/model/jobs/IJobSources.h"

#include "engine/di/Inject.h"
#include "engine/rx/IReadOnlyReactiveProperty.h"
#include "engine/rx/ReactiveCollection.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subscription.h"

#include <memory>
#include <vector>

namespace App {
struct SceneComponentSettings;
class ServiceAreaParkingComponent;
} // namespace App
namespace App::Save {
struct StageSD;
}
namespace App::Upgrades {
class UpgradeState;
}
namespace AppData::Configs {
class ServiceAreaConfig;
}
namespace AppData::Entities {
class ForkLift;
class StatisticDataField;
class TowTruck;
} // namespace AppData::Entities
namespace AppData::Upgrades {
class EntityUpgrade;
}
namespace Blueprint::Stage1 {
class IStageUpgradesBP;
}
namespace engine::di {
template <class TOut, class... Args>
class Factory;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App::ServiceArea {

// The service area's machines: tow trucks, forklifts and crushers in service, rebuilt from the saved
// fleet upgrades when the stage is built (with a first crusher for free), the home parking spots of the
// fleet, how far the fleet is upgraded and how many vehicles the forklifts have put into the yard.
// Machines join their collection and never leave it; the scene managers spawn an agent per machine.
class ServiceAreaState final : public AppData::Entities::ICrusherFleet {
public:
    // The factories of ForkLift, TowTruck and StatisticDataField, spelled out so this header needs
    // none of the three.
    using ForkLiftFactory =
        engine::di::Factory<AppData::Entities::ForkLift, AppData::Upgrades::EntityUpgrade&>;
    using TowTruckFactory =
        engine::di::Factory<AppData::Entities::TowTruck, AppData::Upgrades::EntityUpgrade&>;
    using DataFieldFactory = engine::di::Factory<AppData::Entities::StatisticDataField, float>;
    using Inject = engine::di::Inject<Blueprint::Stage1::IStageUpgradesBP&, Upgrades::UpgradeState&,
                                      AppData::Configs::ServiceAreaConfig&, App::SceneComponentSettings&,
                                      ForkLiftFactory&, TowTruckFactory&, DataFieldFactory&,
                                      Quillaret::Common::IFeatureLogger&>;

    // Throws DataFactoryException when the scene has no crusher to give for free, or a crusher's upgrade
    // is missing from the registry: both are content faults.
    ServiceAreaState(Blueprint::Stage1::IStageUpgradesBP& stageBP, Upgrades::UpgradeState& upgradeState,
                     AppData::Configs::ServiceAreaConfig& serviceAreaConfig,
                     App::SceneComponentSettings& sceneComponents, ForkLiftFactory& forkliftFactory,
                     TowTruckFactory& towTruckFactory, DataFieldFactory& dataPointFactory,
                     Quillaret::Common::IFeatureLogger& logger);
    ~ServiceAreaState() override;
    ServiceAreaState(const ServiceAreaState&) = delete;
    ServiceAreaState& operator=(const ServiceAreaState&) = delete;

    // Current levels over maximum levels of every crusher, forklift and tow-truck upgrade, 0 to 1.
    const engine::rx::IReadOnlyReactiveProperty<float>& UpgradeProgress() const { return _upgradeProgress; }
    // The scene's crushers: the scene settings' own list, so the free crusher leaves it there too.
    std::vector<std::shared_ptr<AppData::Entities::Crusher>>& AvailableCrushers;
    // Crushers in service (the seam the forklift jobs read).
    const std::vector<std::shared_ptr<AppData::Entities::Crusher>>& Crushers() const override {
        return CrushersRx.Items();
    }
    // Crushers in service, observable: the crusher manager spawns a crusher's view when it joins.
    engine::rx::ReactiveCollection<std::shared_ptr<AppData::Entities::Crusher>> CrushersRx;
    engine::rx::ReactiveCollection<std::shared_ptr<AppData::Entities::ForkLift>> ForkLifts;
    // Scene views of the fleet's home spots, in scene order.
    engine::rx::ReactiveCollection<App::ServiceAreaParkingComponent*> ServiceAreaParkingSpots;
    engine::rx::ReactiveCollection<std::shared_ptr<AppData::Entities::TowTruck>> TowTrucks;

    // Vehicles dropped into yard spots by forklifts since the stage was built.
    AppData::Entities::StatisticDataField& VehiclesProcessedDataField() const { return *_vehiclesProcessed; }
    float VehiclesProcessed() const;
    void SetVehiclesProcessed(float value);

private:
    void LoadUpgrades(Upgrades::UpgradeState& upgradeState, ForkLiftFactory& forkliftFactory,
                      TowTruckFactory& towTruckFactory);
    void AddFreeCrusher(std::shared_ptr<AppData::Entities::Crusher> crusher, int level);
    void WatchUpgradeProgress(const AppData::Configs::ServiceAreaConfig& serviceAreaConfig);

    Quillaret::Common::IFeatureLogger& _logger;
    Upgrades::UpgradeState& _upgradeState;
    Save::StageSD& _stageSD;
    engine::rx::ReactiveProperty<float> _upgradeProgress{0.0f};
    std::unique_ptr<AppData::Entities::StatisticDataField> _vehiclesProcessed;
    // Last, so it ends before the value it writes.
    engine::rx::Subscription _levelsChanged;
};

} // namespace App::ServiceArea

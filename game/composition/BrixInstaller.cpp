/*
 * Fills a stage's dependency container, and separately the UI's, with bindings for the game's
 * states, factories, managers, savers and scene lookups. InstallBrix is the full setup: it binds
 * the clock and quality manager, runs InstallStageRules and InstallStageSaver, adds the lists and
 * the camera found in the scenes, and ends with the stage services. Single bindings are built on
 * first request and then shared; eager ones are built with the stage. The lambdas given to
 * FromMethod run at resolve time, so they may ask for types bound further down, whereas the
 * HasBinding checks run during installation and see just what was bound before.
 */
#include "game/composition/BrixInstaller.h"

// Customers and scrap trucks includes
#include "game/rules/customers/CustomerState.h"
#include "game/rules/customers/ScrapVehicleState.h"
#include "game/world/managers/CustomerManager.h"
// Scene managers and traffic includes
#include "game/rules/partsshop/PartPickQueue.h"
#include "game/world/managers/AdvertisingManager.h"
#include "game/world/managers/CrusherManager.h"
#include "game/world/managers/JunkyardManager.h"
#include "game/world/managers/ParkingLotManager.h"
#include "game/world/managers/PartShopManager.h"
#include "game/world/managers/ServiceAreaManager.h"
#include "game/world/managers/ToolRentalManager.h"
#include "game/world/managers/TrafficManager.h"
#include "game/world/managers/YardManager.h"
// Parts department includes
#include "game/rules/partsshop/PartsShopState.h"
#include "game/save/load/LoadPartsShopSystem.h"
#include "game/save/writers/PartsShopRecordWriter.h"
// Tool rental includes
#include "game/rules/toolrental/ToolRentalState.h"
// Rewards, gems and cards includes
#include "game/model/assets/StageMusicSO.h"
#include "game/model/bots/PartsDepartmentBot.h"
#include "game/model/bots/ToolRentalBot.h"
#include "game/model/bots/YardManagerBot.h"
#include "game/model/configs/CardsConfig.h"
#include "game/model/progress/DailyReward.h"
#include "game/model/progress/OfflineEarningsReward.h"
#include "game/model/progress/Reward.h"
#include "game/model/upgrades/Card.h"
#include "game/records/PerksSaveSourceSlot.h"
#include "game/rules/rewards/CardState.h"
#include "game/rules/rewards/PerksSaveSource.h"
#include "game/rules/rewards/RewardsState.h"
// Missions and statistics includes
#include "game/model/progress/Goal.h"
#include "game/model/progress/Mission.h"
#include "game/model/progress/MissionCounter.h"
#include "game/rules/missions/MissionsState.h"
#include "game/rules/missions/StatisticsState.h"
// Camera and input includes
#include "game/world/input/CameraTutorialRules.h"
#include "game/world/input/GameLayers.h"
#include "game/world/input/PlayerInputManager.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Layers.h"
#include "engine/input/TouchScreen.h"
#include "engine/physics/PhysicsWorld.h"
// Sound and music includes
#include "game/composition/CommandHandlers.h"
#include "game/composition/FeatureLoggerBinding.h"
#include "game/composition/GameConfigInstaller.h"
#include "game/composition/SaveClockRecords.h"
#include "game/composition/SaveSources.h"
#include "game/composition/ServiceInstallers.h"
#include "game/frame/CollectUISceneObjectsSystem.h"
#include "game/screens/SpawnUISystem.h"
#include "game/guided/tutorial/TutorialOverlay.h"
#include "game/frame/ManageUI.h"
#include "game/frame/ManagementClickAreaBehavior.h"
#include "game/frame/SettingsState.h"
#include "game/frame/UIState.h"
#include "game/frame/time/GameBP.h"
#include "game/frame/time/GameQualityManager.h"
#include "game/frame/time/GameTimeManager.h"
#include "game/model/assets/StageJunkVehicleGroupSO.h"
#include "game/model/assets/StageJunkVehiclesSO.h"
#include "game/model/blueprints/CardsBP.h"
#include "game/model/blueprints/JunkyardBP.h"
#include "game/model/blueprints/StageBP.h"
#include "game/model/configs/AdvertisingConfig.h"
#include "game/model/configs/BarnFindConfig.h"
#include "game/model/configs/CheckoutConfig.h"
#include "game/model/configs/MarketplaceConfig.h"
#include "game/model/configs/ParkingConfig.h"
#include "game/model/configs/PartsShopConfig.h"
#include "game/model/configs/ServiceAreaConfig.h"
#include "game/model/configs/ToolRentalConfig.h"
#include "game/model/configs/YardConfig.h"
#include "game/model/jobs/Crusher.h"
#include "game/model/jobs/ForkLift.h"
#include "game/model/jobs/ForkLiftJobs.h"
#include "game/model/jobs/ScrapCube.h"
#include "game/model/jobs/TowTruck.h"
#include "game/model/jobs/TowTruckJob.h"
#include "game/model/jobs/TowTruckTasks.h"
#include "game/model/layout/TrafficSpawnBehavior.h"
#include "game/model/places/BarnFindAD.h"
#include "game/model/places/Cashier.h"
#include "game/model/places/Customer.h"
#include "game/model/places/CustomerVehicle.h"
#include "game/model/places/ParkingSpot.h"
#include "game/model/places/Tool.h"
#include "game/model/places/UnloadingArea.h"
#include "game/model/progress/StatisticDataField.h"
#include "game/model/upgrades/EntityProperty.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/model/vehicles/VehiclePart.h"
#include "game/rules/GameState.h"
#include "game/rules/GameSubjects.h"
#include "game/rules/StageState.h"
#include "game/rules/barnfind/BarnFindState.h"
#include "game/rules/jobs/JobsState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/marketplace/MarketplaceState.h"
#include "game/rules/servicearea/ServiceAreaState.h"
#include "game/rules/traffic/TrafficState.h"
#include "game/rules/tutorial/TutorialState.h"
#include "game/rules/upgrades/UpgradeCommandBP.h"
#include "game/save/SaveSystem.h"
#include "game/save/load/PlayerLoadSystems.h"
#include "game/save/load/StageLoaders.h"
#include "game/save/writers/MissionsRecordWriter.h"
#include "game/save/writers/StageInventoryWriters.h"
#include "game/save/writers/ToolRentalRecordWriter.h"
#include "game/shared/Consts.h"
#include "game/world/CameraControlComponent.h"
#include "game/world/audio/GameSoundLimit.h"
#include "game/world/audio/MusicBP.h"
#include "game/world/lines/CustomerLineCircle.h"
#include "game/world/lines/CustomerLineStraight.h"
#include "game/world/managers/BarnFindManager.h"
#include "game/world/managers/GameManager.h"

// World simulation includes
#include "game/world/bots/PartsDepartmentBotAI.h"
#include "game/world/bots/ToolRentalBotAI.h"
#include "game/world/bots/YardManagerBotAI.h"
#include "game/world/customers/CustomerParkingAI.h"
#include "game/world/customers/CustomerParkingPartsShopAI.h"
#include "game/world/customers/CustomerPartCheckoutAI.h"
#include "game/world/customers/CustomerPartPickAI.h"
#include "game/world/customers/CustomerPartsDepartmentAI.h"
#include "game/world/customers/CustomerRentToolAI.h"
#include "game/world/customers/CustomerReturnToolAI.h"
#include "game/world/feedback/OutlineHelper.h"
#include "game/world/towtruck/TowTruckJobInstaller.h"

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ITickable.h"
#include "engine/nav/WaypointGraphs.h"

#include <memory>
#include <vector>

namespace App {

namespace {

using Levels = Consts::LoggingLevels;
namespace Entities = AppData::Entities;
namespace Configs = AppData::Configs;

// The caller owns the returned list but not the components in it, which stay with their scenes.
// The list is a snapshot: a component added after the search is missing from it. When nothing
// matches, the result is an empty list, not null.
template <class T>
std::unique_ptr<std::vector<T*>> FindAllInScenes(engine::core::SceneManager& scenes) {
    auto found = std::make_unique<std::vector<T*>>();
    scenes.FindComponentsOfType<T>(true, *found);
    return found;
}

// The same vehicle class serves the marketplace and the barn finds; each facade gives its factory the
// stage's vehicle group and the project's part settings of that source.
template <class TFactory>
void BindJunkVehicleFacade(
    engine::di::Container& stage,
    std::shared_ptr<AppData::StageJunkVehicleGroupSO> AppData::StageJunkVehiclesSO::*group,
    PartSettings GameConfigInstaller::*partSettings) {
    // Both vehicle factories need a StageJunkVehicleGroupSO and a PartSettings, and one container
    // can't give two answers for the same type. A sub-container per factory keeps the two pairs
    // apart, and the outer binding makes the factory reachable from the stage.
    stage.Bind<TFactory>()
        .FromSubContainer([group, partSettings](engine::di::Container& facade) {
            // The two member pointers are captured by value because this lambda and the ones
            // inside it can run after BindJunkVehicleFacade has returned.
            facade.Bind<AppData::StageJunkVehicleGroupSO>()
                .FromMethod([group](engine::di::Container& c) {
                    // The asset's shared_ptr remains the owner and the facade gets a plain
                    // pointer, so the asset must outlive the facade. A member that holds no group
                    // yields null here.
                    return (c.Resolve<AppData::StageJunkVehiclesSO>().*group).get();
                })
                .AsSingle();
            facade.Bind<PartSettings>()
                .FromMethod([partSettings](engine::di::Container& c) {
                    // This is the address of the member inside the installer, not a copy, so the
                    // installer must outlive the facade too.
                    return &(c.Resolve<GameConfigInstaller>().*partSettings);
                })
                .AsSingle();
            // The inner binding builds the factory from the group and settings above; the outer
            // one forwards requests to it.
            facade.Bind<TFactory>().AsSingle();
        })
        .AsSingle();
}

} // namespace

// Can also be used without InstallBrix, by a host that supplies the rest. The lambdas here resolve
// GameConfigInstaller, StageJunkVehiclesSO and AudioClipLibrary, which this function does not
// bind, so the container must be able to reach them by the time they are needed.
void InstallStageRules(engine::di::Container& stage) {
    stage.Bind<GameSubjects>().AsSingle();
    stage.Bind<Entities::StatisticDataField::Factory>().AsSingle();

    // Start-of-stage loaders.
    stage.Bind<Save::PlayerLoadSystems, IPlayerLoadSystems>().To<Save::PlayerLoadSystems>().AsSingle();
    stage.Bind<Save::SavedVehicles>().AsSingle();
    stage.Bind<Save::LoadYardSystem>().AsSingle();
    stage.Bind<Save::LoadCashiersSystem>().AsSingle();
    stage.Bind<Save::LoadMarketplaceSystem>().AsSingle();

    // The feature states and their aggregate.
    stage.Bind<SettingsState>().AsSingle();
    // Eager: building it runs the start-of-stage loaders, whoever asks for it first.
    stage.Bind<GameState>().AsEager();
    // The states marked single are built on first request, so the order of these lines does not
    // fix the order in which they come to life.
    stage.Bind<StageState>().AsSingle();
    stage.Bind<UIState>().AsSingle();
    stage.Bind<Upgrades::UpgradeState>().AsSingle();
    stage.Bind<BarnFind::BarnFindState>().AsSingle();
    stage.Bind<Jobs::JobsState>().AsSingle();
    // The state and its four interfaces share one binding, so each of them resolves to the same
    // junkyard. Splitting the list into separate single bindings would risk a second state, with
    // vehicles and parking spots that the first one does not know about.
    stage
        .Bind<Junkyard::JunkyardState, AppData::Bots::IYardVehicles, Entities::IYardJobSources,
              Entities::IScrapPile, Entities::IFreeParkingSpots>()
        .To<Junkyard::JunkyardState>()
        .AsSingle();
    stage.Bind<Marketplace::MarketplaceState, AppData::Bots::IMarketplaceVehicles>()
        .To<Marketplace::MarketplaceState>()
        .AsSingle();
    stage.Bind<ServiceArea::ServiceAreaState, Entities::ICrusherFleet>()
        .To<ServiceArea::ServiceAreaState>()
        .AsSingle();
    stage.Bind<Traffic::TrafficState, Entities::ITrafficSpawnPoints>().To<Traffic::TrafficState>().AsSingle();

    stage.Bind<Tutorial::TutorialState>().AsSingle();

    // The stage facades over its configuration assets.
    stage.Bind<Blueprint::Stage1::IUpgradeCommandsBP>().To<Blueprint::Stage1::UpgradeCommandBP>().AsSingle();
    stage.Bind<Blueprint::Stage1::ICardsBP>().To<Blueprint::Stage1::CardsBP>().AsSingle();
    stage.Bind<Blueprint::Stage1::IJunkyardBP>().To<Blueprint::Stage1::JunkyardBP>().AsSingle();
    // Just the two interfaces are listed, not StageBP itself, so code in the stage asks for the
    // view it needs. Both views are served by one object.
    stage.Bind<Blueprint::Stage1::IStageBP, Blueprint::Stage1::IStageUpgradesBP>()
        .To<Blueprint::Stage1::StageBP>()
        .AsSingle();
    stage.Bind<GameBP>().AsSingle();

    // Job factories.
    stage.Bind<Entities::CrusherCrushVehicleJob::Factory>().AsSingle();
    stage.Bind<Entities::ForkLiftScrapVehicleJob::Factory>().AsSingle();
    stage.Bind<Entities::ForkLiftScrapJob::Factory>().AsSingle();
    stage.Bind<Entities::ForkLiftJunkVehicleJob::Factory>().AsSingle();
    // The tow-truck jobs plan their routes in a facade of their own, over the road graph of the stage
    // scene.
    stage.Bind<Entities::TowTruckJob::Factory>().FromSubContainer<TowTruckJobInstaller>().AsSingle();

    // Entity factories.
    stage.Bind<Entities::NavigateTask::Factory>().AsSingle();
    // Single applies to the factory, not to what it makes: the stage has one customer factory,
    // which can be used for many customers.
    stage.Bind<Entities::Customer::Factory>().AsSingle();
    stage.Bind<Entities::ParkingSpot::Factory>().AsSingle();
    stage.Bind<Entities::Cashier::Factory>().AsSingle();
    stage.Bind<Entities::ForkLift::Factory>().AsSingle();
    stage.Bind<Entities::TowTruck::Factory>().AsSingle();
    stage.Bind<Entities::Tool::Factory>().AsSingle();
    stage.Bind<Entities::BarnFindAD::Factory>().AsSingle();
    // For barn finds the facade's group comes from BarnFindVehicles and its part settings from
    // GameConfigInstaller's BarnFind member.
    BindJunkVehicleFacade<Entities::BarnFindJunkVehicle::Factory>(
        stage, &AppData::StageJunkVehiclesSO::BarnFindVehicles, &GameConfigInstaller::BarnFind);
    // The group and the settings must belong to the same source. Both calls pass members of the
    // same types, so a mixed pair, such as MarketplaceVehicles with BarnFind, would compile and
    // give marketplace vehicles the wrong part settings.
    BindJunkVehicleFacade<Entities::JunkVehicle::Factory>(
        stage, &AppData::StageJunkVehiclesSO::MarketplaceVehicles, &GameConfigInstaller::Marketplace);
    stage.Bind<Entities::VehiclePart::Factory>().AsSingle();
    stage.Bind<Entities::UnloadingArea::Factory>().AsSingle();
    stage.Bind<Entities::ScrapCube::Factory>().AsSingle();
    stage.Bind<Entities::CustomerVehicle::Factory>().AsSingle();
    stage.Bind<Entities::Crusher::Factory>().AsSingle();
    stage.Bind<AppData::Upgrades::EntityProperty::Factory>().AsSingle();
    stage.Bind<AppData::Upgrades::EntityUpgrade::Factory>().AsSingle();
    // The line factories also watch their lines' start points once a frame.
    stage.Bind<CustomerLineCircle::Factory>()
        .As<Entities::ICircleCustomerLineFactory, engine::di::ITickable>()
        .AsSingle();
    // The object that is ticked has to be the one that made the lines, because it watches their
    // start points. Both extra contracts therefore sit on the factory's own binding instead of on
    // new ones.
    stage.Bind<CustomerLineStraight::Factory>()
        .As<Entities::IStraightCustomerLineFactory, engine::di::ITickable>()
        .AsSingle();

    // Feature configuration views.
    stage.Bind<Configs::AdvertisingConfig>().AsSingle();
    stage.Bind<Configs::BarnFindConfig>().AsSingle();
    stage.Bind<Configs::CheckoutConfig>().AsSingle();
    stage.Bind<Configs::MarketplaceConfig>().AsSingle();
    stage.Bind<Configs::ParkingConfig>().AsSingle();
    stage.Bind<Configs::PartsShopConfig>().AsSingle();
    stage.Bind<Configs::ServiceAreaConfig>().AsSingle();
    stage.Bind<Configs::ToolRentalConfig>().AsSingle();
    stage.Bind<Configs::YardConfig>().AsSingle();
    // The manager cards' bot views.
    stage.Bind<AppData::Bots::YardManagerBot>().AsSingle();
    stage.Bind<AppData::Bots::PartsDepartmentBot>().AsSingle();
    stage.Bind<AppData::Bots::ToolRentalBot>().AsSingle();

    // The fixed-step main loop and the managers that start with the stage.
    stage.Bind<GameManager>().AsEager();
    stage.Bind<BarnFind::BarnFindManager>().AsEager();

    // Customers and scrap trucks
    stage.Bind<Customers::CustomerState, Entities::IPartsShopCustomers>()
        .To<Customers::CustomerState>()
        .AsSingle();
    stage.Bind<Customers::ScrapVehicleState>().AsSingle();
    stage.Bind<Customers::CustomerManager>().AsEager();
    // Scene managers and traffic
    // The junkyard and traffic managers are made with the main loop that ticks them.
    stage.Bind<Managers::JunkyardManager>().AsSingle();
    // The name is a plain string, so renaming the class does not change it. Log filters that match
    // on the old name keep working until this text is edited.
    BindFeatureLogger<Managers::TrafficManager>(stage, "App.Managers.TrafficManager", Levels::DEFAULT);
    stage.Bind<Managers::TrafficManager>().AsSingle();
    // Eager, like the managers that follow it down to the tool rental: they are built with the
    // stage even if nothing else asks for them. As plain singles they would stay idle until the
    // first request.
    stage.Bind<Managers::CrusherManager>().AsEager();
    stage.Bind<Managers::YardManager>().AsEager();
    stage.Bind<Managers::ParkingLotManager>().AsEager();
    stage.Bind<Managers::ServiceAreaManager>().AsEager();
    stage.Bind<Managers::AdvertisingManager>().AsEager();
    stage.Bind<Managers::PartShopManager>().AsEager();
    // The picking queue is worked with or without its screen.
    stage.Bind<PartsShop::PartPickQueue>().AsEager();
    stage.Bind<Managers::ToolRentalManager>().AsEager();
    // Parts department
    stage.Bind<PartsShop::PartsShopState, Entities::IPartsShopStorage>()
        .To<PartsShop::PartsShopState>()
        .AsSingle();
    stage.Bind<Save::LoadPartsShopSystem>().AsSingle();
    stage.Bind<Save::PartsShopRecordWriter>().AsSingle();
    // Tool rental
    // Eager: it restores its stored tools and desks from the stage record when the stage is built.
    stage.Bind<ToolRental::ToolRentalState, AppData::Bots::IToolRentalTools>()
        .To<ToolRental::ToolRentalState>()
        .AsEager();
    // Rewards, gems and cards
    stage.Bind<AppData::Cards::Card::Factory>().AsSingle();
    // The concrete state and both interfaces lead to one object, so a card change made through one
    // of them is seen through the others.
    stage.Bind<Rewards::CardState, Configs::ICardState, Entities::ICardUpgrades>()
        .To<Rewards::CardState>()
        .AsSingle();
    stage.Bind<Configs::CardsConfig>().AsSingle();
    stage.Bind<Entities::Reward::Factory>().AsSingle();
    stage.Bind<Entities::DailyReward::Factory>().AsSingle();
    stage.Bind<Entities::OfflineEarningsReward::Factory>().AsSingle();
    stage.Bind<Entities::OfflineEarningsSettings>()
        .FromMethod([](engine::di::Container& c) {
            // The three values are copied when the settings are first resolved, so a later change
            // in the installer does not reach them. They are passed by position: the order must
            // remain reward, hours for the big reward, then the offline limit.
            const auto& settings = c.Resolve<GameConfigInstaller>();
            return std::make_unique<Entities::OfflineEarningsSettings>(Entities::OfflineEarningsSettings{
                settings.OfflineReward, settings.BigRewardMaxHours, settings.OfflineMaxHours});
        })
        .AsSingle();
    BindFeatureLogger<Rewards::RewardsState>(stage, "App.Rewards.RewardsState", Levels::DEFAULT);
    // Eager: it follows the game clock from the stage's start.
    stage.Bind<Rewards::RewardsState>().AsEager();
    // The saver holds the slot from the start; the source hands itself over once the states stand.
    stage.Bind<Save::PerksSaveSourceSlot, Save::IPerksSaveSource>()
        .To<Save::PerksSaveSourceSlot>()
        .AsSingle();
    // A request for IPerksSaveSource is answered by the slot above, not by this object. It
    // therefore has to be eager: nothing that asks for the interface would cause it to be built,
    // and the slot would have no source to pass on.
    stage.Bind<Rewards::PerksSaveSource>().AsEager();
    // Missions and statistics
    // Missions are numbered per stage, so a stage loaded again shows the same numbers.
    stage.Bind<Entities::MissionCounter>().AsSingle();
    stage.Bind<Entities::Goal::Factory>().AsSingle();
    stage.Bind<Entities::Mission::Factory>().AsSingle();
    stage.Bind<Missions::MissionsState>().AsSingle();
    // Eager: the totals count from the stage's start, whether or not a screen has asked for them yet.
    stage.Bind<Missions::StatisticsState>().AsEager();
    // Camera and input
    // The engine's layer table, touch screen and physics come from the project when the host binds
    // them; a stage built without them (tests, a host without a touch driver) gets its own.
    if (!stage.HasBinding<engine::core::Layers>()) {
        // The check above runs during installation, so a host with its own layer table must bind
        // it before this call. Register is applied just to the table made here; a host's table has
        // to arrive with the game's layers already in it.
        auto layers = std::make_unique<engine::core::Layers>();
        GameLayers::Register(*layers);
        // The table is registered before this line because the move leaves `layers` null.
        stage.Bind<engine::core::Layers>().FromInstance(std::move(layers));
    }
    // The test looks at ITouchInput alone, while the fallback also provides TouchScreen and
    // ITouchSource. A host that binds its own ITouchInput gets neither of those from here and must
    // bind them itself if its code asks for them.
    if (!stage.HasBinding<engine::input::ITouchInput>()) {
        stage.Bind<engine::input::TouchScreen, engine::input::ITouchInput, engine::input::ITouchSource>()
            .To<engine::input::TouchScreen>()
            .AsSingle();
    }
    if (!stage.HasBinding<engine::physics::PhysicsWorld>()) {
        stage.Bind<engine::physics::PhysicsWorld>()
            .FromMethod([](engine::di::Container& container) {
                // TryResolve gives null when there is no scene manager, and that case is handled
                // below instead of failing. With a manager, the physics world is built over it.
                if (auto* scenes = container.TryResolve<engine::core::SceneManager>()) {
                    return std::make_unique<engine::physics::PhysicsWorld>(*scenes);
                }
                // Without a manager, the world covers the one scene that holds the camera
                // component. This path needs a CameraControlComponent in the container, which
                // InstallBrix binds but this function does not.
                return std::make_unique<engine::physics::PhysicsWorld>(
                    container.Resolve<CameraControlComponent>().GetScene());
            })
            .AsSingle();
    }
    stage.Bind<CameraTutorialRules>().AsSingle();
    // Eager and tickable, so input is handled from the start of the stage without another object
    // having to resolve the manager first.
    stage.Bind<PlayerInputManager>().As<engine::di::ITickable>().AsEager();
    // Sound and music
    stage.Bind<GameSoundLimit>().AsSingle();
    stage.Bind<MusicBP>()
        .FromMethod([](engine::di::Container& c) {
            // The clip library is required, but the music asset is optional: TryResolve passes on
            // a null pointer when the stage has no StageMusicSO. The constructor's second
            // parameter must therefore stay nullable.
            return std::make_unique<MusicBP>(c.Resolve<engine::audio::AudioClipLibrary>(),
                                             c.TryResolve<AppData::StageMusicSO>());
        })
        .AsSingle();
    // World simulation
    // The tool and part errands log under their own names.
    BindFeatureLogger<CustomerRentToolAI>(stage, "CustomerRentToolAI",
                                          Quillaret::Common::FeatureLoggingLevel::Warning);
    // These calls bind loggers alone; this function registers no binding for the errand classes
    // themselves.
    BindFeatureLogger<CustomerPartPickAI>(stage, "CustomerPartPickAI",
                                          Quillaret::Common::FeatureLoggingLevel::Warning);
    BindFeatureLogger<CustomerPartCheckoutAI>(stage, "CustomerPartCheckoutAI",
                                              Quillaret::Common::FeatureLoggingLevel::Warning);
    BindFeatureLogger<CustomerReturnToolAI>(stage, "CustomerReturnToolAI",
                                            Quillaret::Common::FeatureLoggingLevel::Warning);
    // The parts-department errand and the two parkings log under their own names; the parts-shop
    // parking shares its base's logger.
    BindFeatureLogger<CustomerPartsDepartmentAI>(stage, "CustomerPartsDepartmentAI",
                                                 Quillaret::Common::FeatureLoggingLevel::Warning);
    // Both parking types are given in one call, so messages from the parts-shop variant also
    // appear as "CustomerParkingAI". A filter on that name covers the two of them, and they can't
    // be given different levels here.
    BindFeatureLogger<CustomerParkingAI, CustomerParkingPartsShopAI>(
        stage, "CustomerParkingAI", Quillaret::Common::FeatureLoggingLevel::Warning);
    // The department bots act once a minute from the stage's start, on the states loaded before them.
    stage.Bind<YardManagerBotAI>().AsEager();
    stage.Bind<PartsDepartmentBotAI>().AsEager();
    stage.Bind<ToolRentalBotAI>().AsEager();
    // The scene's waypoint graphs by tag, for the agents' path followers.
    stage.Bind<engine::nav::IWaypointGraphs>()
        .FromMethod([](engine::di::Container& container) {
            // Follows the same rule as the physics fallback above: the scene manager if there is
            // one, otherwise the camera's own scene. Keep the two in step, or agents could follow
            // waypoints from scenes that the physics world does not cover.
            if (auto* scenes = container.TryResolve<engine::core::SceneManager>()) {
                return std::make_unique<engine::nav::SceneWaypointGraphs>(*scenes);
            }
            return std::make_unique<engine::nav::SceneWaypointGraphs>(
                container.Resolve<CameraControlComponent>().GetScene());
        })
        .AsSingle();
    // Flashes a management area when one of its upgrades is bought.
    stage.Bind<OutlineHelper>().AsEager();

    // Each stage has its own mediator and handlers.
    BindCommandHandlers(stage, GameCommandHandlers());
}

// Kept apart from InstallStageRules, which does not call it, so a stage can be set up with its
// rules and without a SaveSystem.
void InstallStageSaver(engine::di::Container& stage) {
    // The saver hooks itself to the autosave loop, the pause and the quit when it is made.
    stage.Bind<Save::IStageMoneySource>().To<StageMoneySource>().AsSingle();
    // Has to be eager because the hooks are set in construction: as a plain single, nothing would
    // be autosaved until some other object happened to resolve the saver.
    stage.Bind<Save::SaveSystem>().AsEager();
    stage.Bind<Save::ToolRentalRecordWriter>().AsSingle();
    stage.Bind<Save::MissionsRecordWriter>().AsSingle();
    // Unlike the two record writers above, this one is built with the stage and does not wait for
    // a request.
    stage.Bind<Save::StageInventoryWriters>().AsEager();
}

// The full setup for a playable stage. Whatever a host wants to supply itself, such as layers,
// touch input or physics, must be reachable from the container before this call, since
// InstallStageRules decides on its fallbacks while it runs.
void InstallBrix(engine::di::Container& stage) {
    BindFeatureLogger<GameTimeManager>(stage, "GameTimeManager", Levels::GAME_TIMER_MANAGER);
    stage.Bind<IGameClockRecords>().To<SaveClockRecords>().AsSingle();
    // The two extra contracts let the container start the clock and shut it down along with the
    // stage. The concrete type stays bound as well, so other code can resolve the same clock
    // directly.
    stage.Bind<GameTimeManager>().As<engine::di::IInitializable, engine::di::IDisposable>().AsEager();
    stage.Bind<GameQualityManager>().AsEager();

    InstallStageRules(stage);

    // InstallStageSaver does not bind this interface, so a host that calls that function on its
    // own has to supply a clock source if its savers need one.
    stage.Bind<Save::IGameClockSaveSource>().To<GameClockSaveSource>().AsSingle();
    InstallStageSaver(stage);

    stage.Bind<std::vector<TrafficSpawnBehavior*>>()
        .FromMethod([](engine::di::Container& container) {
            // Resolve is used, not TryResolve: without a scene manager this lookup can't work,
            // unlike the physics world, which has a fallback. The scan runs on the first request,
            // so the spawn points must be in the loaded scenes by then.
            return FindAllInScenes<TrafficSpawnBehavior>(container.Resolve<engine::core::SceneManager>());
        })
        .AsSingle();
    stage.Bind<CameraControlComponent>()
        .FromMethod([](engine::di::Container& container) -> CameraControlComponent* {
            // The binding is eager, so this search takes place while the stage is being built. The
            // scene with the camera must be loaded before that, and its object must carry exactly
            // this tag.
            engine::core::SceneObject* camera =
                container.Resolve<engine::core::SceneManager>().FindWithTag("MainCamera", true);
            // A raw pointer is returned because the scene object owns the component and the
            // container must not delete it. The check avoids a call through null when no object
            // has the tag; the result is then null.
            return camera != nullptr ? camera->GetComponent<CameraControlComponent>() : nullptr;
        })
        .As<CameraTarget>()
        .AsEager();
    stage.Bind<UIState::ClickAreas>()
        .FromMethod([](engine::di::Container& container) {
            // The returned vector holds ManagementClickAreaBehavior pointers, so
            // UIState::ClickAreas has to remain a matching type. InstallStageRules does not bind
            // this list; a host that uses the rules alone must supply one if it needs the click
            // areas.
            return FindAllInScenes<ManagementClickAreaBehavior>(
                container.Resolve<engine::core::SceneManager>());
        })
        .AsSingle();

    // Made after the states have loaded, so restoring the stage reports nothing.
    InstallStageServices(stage);
}

// InstallBrix does not call this, so the UI has to be installed by a separate call. The container
// passed in must be able to reach a SceneManager, because both lists below are found through it.
void InstallUIComponents(engine::di::Container& ui) {
    ui.Bind<std::vector<ManageUI*>>()
        .FromMethod([](engine::di::Container& container) {
            // The scan happens once, on the first request, and the result is shared from then on.
            // A ManageUI that is created later does not show up in the list, so resolve it after
            // the scenes holding the screens are loaded.
            return FindAllInScenes<ManageUI>(container.Resolve<engine::core::SceneManager>());
        })
        .AsSingle();
    ui.Bind<std::vector<TargetItemUI*>>()
        .FromMethod([](engine::di::Container& container) {
            // Works as the list above does, with a scan of its own: the two lists can be taken at
            // different moments and so reflect different states of the scenes.
            return FindAllInScenes<TargetItemUI>(container.Resolve<engine::core::SceneManager>());
        })
        .AsSingle();
    ui.Bind<CollectUISceneObjectsSystem>().AsSingle();
    ui.Bind<SpawnUISystem>().AsSingle();
    // Bound by interface alone, so users of the overlay depend on ITutorialOverlay and another
    // implementation can be put in here without touching them.
    ui.Bind<ITutorialOverlay>().To<TutorialOverlay>().AsSingle();
}

} // namespace App

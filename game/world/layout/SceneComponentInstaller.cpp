/*
 * Turns the scene's marker objects into places, cashiers and crushers when the container installs
 * its bindings. Init has to come first: it only stores the injected configs and factories, and
 * InstallBindings then binds the settings and runs Layout. Layout walks the children of the marker
 * containers by index, and for places, desks and crushers that index picks the id, opening level
 * or configured upgrade. The helpers at the top share one failure path, so a null required marker
 * throws instead of being dereferenced. Results go straight into the SceneComponents member, so an
 * exception partway leaves it partly filled.
 */
#include "game/world/layout/SceneComponentInstaller.h"

#include "game/model/assets/ParkingSO.h"
#include "game/model/assets/PartsDepartmentSO.h"
#include "game/model/assets/YardSO.h"
#include "game/model/blueprints/IJunkyardBP.h"
#include "game/model/configs/CheckoutConfig.h"
#include "game/model/configs/PartsShopConfig.h"
#include "game/model/configs/ServiceAreaConfig.h"
#include "game/model/configs/ToolRentalConfig.h"
#include "game/model/layout/SceneMarkers.h"
#include "game/model/upgrades/UpgradePropertySO.h"
#include "game/shared/Exceptions.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/text/Format.h"

#include <chrono>
#include <string>

namespace App {

namespace {

// Builds messages such as "SceneComponentInstaller.CrusherContainer: the scene has no such
// marker". Because it never returns, callers can use the checked value right after the test
// without an else branch.
[[noreturn]] void Fail(std::string_view field, const std::string& what) {
    throw DataFactoryException("SceneComponentInstaller." + std::string(field) + ": " + what);
}

engine::core::SceneObject& Required(engine::core::SceneObject* marker, std::string_view field) {
    if (marker == nullptr) {
        Fail(field, "the scene has no such marker");
    }
    return *marker;
}

// A null marker throws, but a marker without children is accepted: the list is empty and the
// caller's loop does nothing. The result is a reference to a list, not a copy, so callers must not
// add or remove children while looping over it.
const std::vector<engine::core::Transform*>& Children(engine::core::SceneObject* marker,
                                                      std::string_view field) {
    return Required(marker, field).GetTransform().Children();
}

// The index serves only the error text and counts from 0, so "marker 2" is the third child of its
// container.
engine::core::Transform& FirstChild(engine::core::Transform& marker, std::string_view field,
                                    std::size_t index) {
    if (marker.ChildCount() == 0) {
        Fail(field, "marker " + std::to_string(index) + " (" + marker.Object().Name() + ") has no child");
    }
    return marker.GetChild(0);
}

// Keeps scene order, so element i is the container's i-th child. The pointers are plain observers
// of objects that the scene holds.
std::vector<engine::core::SceneObject*> LevelObjects(engine::core::SceneObject* marker,
                                                     std::string_view field) {
    std::vector<engine::core::SceneObject*> objects;
    for (auto* child : Children(marker, field)) {
        objects.push_back(&child->Object());
    }
    return objects;
}

// The level at which the index-th place opens; a place the curve never reaches stays closed.
std::int32_t OpeningLevel(const AppData::UpgradePropertySO* capacity, std::size_t index) {
    // A department without its own parking capacity (it shares the customer parking) opens its spots
    // with the department.
    return capacity != nullptr ? capacity->GetUpgradeLevelByValue(static_cast<float>(index)) : 0;
}

} // namespace

// The SaveSystem parameter is unnamed because nothing here uses it. The rest are kept as raw
// pointers, so they must stay alive until Layout has run.
void SceneComponentInstaller::Init(Quillaret::Common::IFeatureLogger& logger, Save::SaveSystem*,
                                   Blueprint::Stage1::IJunkyardBP& junkyardBP,
                                   AppData::Configs::CheckoutConfig& checkoutConfig,
                                   AppData::Configs::PartsShopConfig& partsShopConfig,
                                   AppData::Configs::ToolRentalConfig& toolRentalConfig,
                                   AppData::Configs::ServiceAreaConfig& serviceAreaConfig,
                                   AppData::Entities::Cashier::Factory& cashierFactory,
                                   AppData::Entities::ParkingSpot::Factory& parkingSpotFactory,
                                   AppData::Entities::UnloadingArea::Factory& unloadingAreaFactory,
                                   AppData::Entities::Crusher::Factory& crusherFactory,
                                   engine::di::Container& container) {
    _logger = &logger;
    _junkyardBP = &junkyardBP;
    _checkoutConfig = &checkoutConfig;
    _partsShopConfig = &partsShopConfig;
    _toolRentalConfig = &toolRentalConfig;
    _serviceAreaConfig = &serviceAreaConfig;
    _cashierFactory = &cashierFactory;
    _parkingSpotFactory = &parkingSpotFactory;
    _unloadingAreaFactory = &unloadingAreaFactory;
    _crusherFactory = &crusherFactory;
    _container = &container;
}

void SceneComponentInstaller::InstallBindings(engine::di::Container& container) {
    // Init sets all the pointers together, so this one test stands for the rest. Without it Layout
    // would go on to dereference null configs and factories.
    if (_logger == nullptr) {
        throw DataFactoryException("SceneComponentInstaller: installed before it was injected");
    }
    const auto started = std::chrono::steady_clock::now();
    // The settings are bound before they are filled, so nothing may rely on their contents until
    // Layout has returned.
    container.Bind<SceneComponentSettings>().FromInstance(SceneComponents);
    Layout();
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    _logger->Trace(engine::text::Format("SceneComponentInstaller Load Time: {0}ms", elapsed.count()));
}

void SceneComponentInstaller::Layout() {
    auto& settings = SceneComponents;
    // The lists below are only appended to, so without this reset a repeated run would add to the
    // previous run's entries.
    settings = SceneComponentSettings{};
    // Copied without Required, so a scene that names no such object passes null on to the settings
    // and still loads.
    settings.AirDancer = AirDancer;
    settings.ScrapPickupComponent =
        &Required(RecycleLoadingPickUp, "RecycleLoadingPickUp").AddComponent<ScrapPickupComponent>();
    settings.ScrapPileComponent =
        &Required(RecycleLoadingScrapPile, "RecycleLoadingScrapPile").AddComponent<ScrapDumpPileComponent>();
    settings.BarnFindUnloadingComponent =
        &Required(BarnFindUnloading, "BarnFindUnloading").AddComponent<BarnFindSpotComponent>();

    const auto& areas = Children(ServiceUnloadingAreasContainer, "ServiceUnloadingAreasContainer");
    for (std::size_t i = 0; i < areas.size(); ++i) {
        // An unloading area needs two points: the marker's own position and that of its first
        // child.
        auto& second = FirstChild(*areas[i], "ServiceUnloadingAreasContainer", i);
        // Ids count from 1.
        settings.UnloadingAreas.push_back(_unloadingAreaFactory->Create(
            areas[i]->Position(), second.Position(), static_cast<std::int32_t>(i + 1)));
    }

    // OpeningLevel answers 0 for a null property, which is meant for parking. Without this check a
    // yard asset with no capacity would quietly give every yard spot level 0.
    const AppData::UpgradePropertySO* yardCapacity = _junkyardBP->YardUpgradeBP()->YardCapacityProperty.get();
    if (yardCapacity == nullptr) {
        Fail("YardSpotContainer", "the yard asset names no capacity property to open its spots by");
    }
    const auto& spots = Children(YardSpotContainer, "YardSpotContainer");
    for (std::size_t i = 0; i < spots.size(); ++i) {
        auto& spot = spots[i]->Object().AddComponent<YardSpotComponent>();
        _container->InjectInto(spot);
        // Yard ids count from 0, unlike the unloading areas, so the first spot has id 0. The same
        // index is the value looked up for the level: the fourth spot asks the capacity property
        // for 3.0.
        spot.Data.Id = static_cast<std::int64_t>(i);
        // The direction is fixed along world -z; the marker's rotation plays no part.
        spot.Data.Forward = glm::vec3(0.0f, 0.0f, -1.0f);
        spot.Data.Level = OpeningLevel(yardCapacity, i);
        spot.Data.Position = spot.GetTransform().Position();
        spot.Data.JunkVehicle = nullptr;
        settings.YardSpots.push_back(&spot);
    }

    // The three departments differ only in their container, upgrade list and target list, so they
    // share one routine. Each starts again at upgrade 0 of its own config.
    LayoutCashiers(CheckoutCashiersContainer, "CheckoutCashiersContainer", _checkoutConfig->CashierUpgrades,
                   settings.CheckoutCashiers);
    LayoutCashiers(PartsShopCashiersContainer, "PartsShopCashiersContainer",
                   _partsShopConfig->CashierUpgrades, settings.PartsShopCashiers);
    LayoutCashiers(ToolRentalCashiersContainer, "ToolRentalCashiersContainer",
                   _toolRentalConfig->CashierUpgrades, settings.ToolRentalCashiers);

    const auto& crushers = Children(CrusherContainer, "CrusherContainer");
    const auto& crusherUpgrades = _serviceAreaConfig->AllCrusherUpgrades;
    // The loop indexes the upgrades without a bounds check, so this must come first. Three
    // crushers with two upgrades stop here before any is made, while two crushers with three
    // upgrades simply leave the last upgrade unused.
    if (crushers.size() > crusherUpgrades.size()) {
        Fail("CrusherContainer", std::to_string(crushers.size()) + " crushers but only " +
                                     std::to_string(crusherUpgrades.size()) + " crusher upgrades");
    }
    for (std::size_t i = 0; i < crushers.size(); ++i) {
        // A refused crusher leaves no gap in the list. If seat 1 of three is refused, seats 0 and
        // 2 end up at indexes 0 and 1, so a list index is not a seat number.
        if (auto crusher = _crusherFactory->Create(*crushers[i], *crusherUpgrades[i])) {
            // The factory refuses (null, logged) a crusher it cannot make; the other seats still fill.
            settings.Crushers.push_back(std::move(crusher));
        }
    }

    const AppData::UpgradePropertySO* coreCapacity = _junkyardBP->ParkingUpgradeBP()->ParkingCapacity.get();
    const auto& core = Children(CoreParkingSpots, "CoreParkingSpots");
    for (std::size_t i = 0; i < core.size(); ++i) {
        settings.CoreParkingSpots.push_back(_parkingSpotFactory->Create(
            AppData::Entities::ParkingSpotType::Core, OpeningLevel(coreCapacity, i), core[i]->Position()));
    }
    // When this property is null, each shop spot gets level 0.
    const AppData::UpgradePropertySO* shopCapacity =
        _junkyardBP->PartsDepartmentUpgradeBP()->ParkingCapacity.get();
    const auto& shop = Children(PartsShopParkingSpots, "PartsShopParkingSpots");
    for (std::size_t i = 0; i < shop.size(); ++i) {
        settings.PartsShopParkingSpots.push_back(
            _parkingSpotFactory->Create(AppData::Entities::ParkingSpotType::PartsShop,
                                        OpeningLevel(shopCapacity, i), shop[i]->Position()));
    }

    const auto& parking = Children(ServiceParkingSpotContainer, "ServiceParkingSpotContainer");
    for (std::size_t i = 0; i < parking.size(); ++i) {
        auto& spot = parking[i]->Object().AddComponent<ServiceAreaParkingComponent>();
        _container->InjectInto(spot);
        spot.Data.Empty = true;
        // Ids count from 0, so spots 0 and 1 get level 1 and spots from 2 upwards get level 2. No
        // capacity property is consulted here.
        spot.Data.Id = static_cast<std::int64_t>(i);
        // The first two spots come with the service area; the rest with its expansion.
        spot.Data.Level = i < 2 ? 1 : 2;
        settings.ServiceAreaParkingSpots.push_back(&spot);
    }

    // These four markers supply only a position. All are required, and a missing one stops the
    // layout even though the places above have already been created.
    settings.BuyServiceArea = Required(BuyServiceArea, "BuyServiceArea").GetTransform().Position();
    settings.BuyPartsShop = Required(BuyPartsShop, "BuyPartsShop").GetTransform().Position();
    settings.BuyToolRental = Required(BuyToolRental, "BuyToolRental").GetTransform().Position();
    settings.BuyAdvertising = Required(BuyAdvertising, "BuyAdvertising").GetTransform().Position();

    // Some settings names differ from their markers: CheckoutParking comes from CoreParkingLevels,
    // and PartShop from PartsShopLevels.
    settings.CheckoutParking = LevelObjects(CoreParkingLevels, "CoreParkingLevels");
    settings.PartsShopParking = LevelObjects(PartsShopParkingLevels, "PartsShopParkingLevels");
    settings.PartShop = LevelObjects(PartsShopLevels, "PartsShopLevels");
    settings.YardLevel = LevelObjects(YardLevels, "YardLevels");
    settings.ToolRental = LevelObjects(ToolRentalLevels, "ToolRentalLevels");
    settings.Advertising = LevelObjects(AdvertisingLevels, "AdvertisingLevels");
    settings.ServiceArea = LevelObjects(ServiceAreaLevels, "ServiceAreaLevels");
    // LevelObjects would throw on null, so the optional marker is tested before the call.
    if (CheckoutLevels != nullptr) {
        settings.Checkout = LevelObjects(CheckoutLevels, "CheckoutLevels");
    }
}

// Pairs desk i with upgrade i and appends the resulting cashiers to the caller's list. The field
// name is used only in error messages.
void SceneComponentInstaller::LayoutCashiers(engine::core::SceneObject* container, std::string_view field,
                                             const std::vector<AppData::Upgrades::EntityUpgrade*>& upgrades,
                                             std::vector<std::shared_ptr<AppData::Entities::Cashier>>& into) {
    const auto& desks = Children(container, field);
    if (desks.size() > upgrades.size()) {
        Fail(field, std::to_string(desks.size()) + " cashier desks but only " +
                        std::to_string(upgrades.size()) + " cashier upgrades");
    }
    for (std::size_t i = 0; i < desks.size(); ++i) {
        // The queue starts at the desk's first child, not at the desk itself. This runs before the
        // factory is asked, so a desk without a child stops the layout even if its cashier would
        // have been refused.
        auto& lineStart = FirstChild(*desks[i], field, i);
        // A refused desk (its upgrade lacks a speed or bartering property) was logged by the factory;
        // the other desks still open.
        if (auto cashier = _cashierFactory->Create(*desks[i], lineStart, *upgrades[i])) {
            // As with crushers, refused desks are skipped, so positions in this list can be lower
            // than the desk's index in the scene.
            into.push_back(std::move(cashier));
        }
    }
}

} // namespace App

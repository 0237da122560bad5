#pragma once

// The yard's places and stocks, built from the stage scene's markers:
//   - yard spots, unloading areas, checkout and parts-shop parking: every place, and the free ones
//   - vehicles in the yard, scrap cubes at the crushers and on the pile, checkout desks
//   - the part and scrap counters
// It also answers the narrow questions the model's jobs, bots and customers ask of the yard.

#include "game/model/bots/IYardVehicles.h"
#include "game/model/jobs/IJobSources.h"
#include "game/model/places/IFreeParkingSpots.h"

#include "engine/di/Inject.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveCollection.h"
#include "engine/rx/ReactiveProperty.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace AppData::Configs {
class ParkingConfig;
class PartsShopConfig;
class YardConfig;
} // namespace AppData::Configs
namespace AppData::Entities {
class Cashier;
class JunkVehicle;
class ParkingSpot;
class UnloadingArea;
} // namespace AppData::Entities

namespace App {
struct SceneComponentSettings;
class YardSpotComponent;
} // namespace App

namespace App::Junkyard {

class JunkyardState final : public AppData::Bots::IYardVehicles,
                            public AppData::Entities::IYardJobSources,
                            public AppData::Entities::IScrapPile,
                            public AppData::Entities::IFreeParkingSpots {
public:
    template <class T>
    using List = engine::rx::ReactiveCollection<T>;
    using ParkingSpotList = List<std::shared_ptr<AppData::Entities::ParkingSpot>>;

private:
    // Before the public references below, which may point at them.
    ParkingSpotList _ownPartsShopParkingSpots;
    ParkingSpotList _ownPartsShopFreeParkingSpots;

public:
    using Inject = engine::di::Inject<AppData::Configs::YardConfig&, AppData::Configs::ParkingConfig&,
                                      AppData::Configs::PartsShopConfig&, SceneComponentSettings&>;
    JunkyardState(AppData::Configs::YardConfig& yardConfig, AppData::Configs::ParkingConfig& parkingConfig,
                  AppData::Configs::PartsShopConfig& partsShopConfig,
                  SceneComponentSettings& sceneComponents);
    ~JunkyardState() override;
    JunkyardState(const JunkyardState&) = delete;
    JunkyardState& operator=(const JunkyardState&) = delete;

    // Checkout desks not yet in service: the scene settings' own list, so hiring a desk removes it there.
    std::vector<std::shared_ptr<AppData::Entities::Cashier>>& AvailableCashiers;
    List<std::shared_ptr<AppData::Entities::Cashier>> Cashiers;
    engine::rx::ReactiveProperty<int> CheckoutPartsSold{0};
    // In the order they were parked.
    List<std::shared_ptr<AppData::Entities::JunkVehicle>> JunkVehiclesInYard;
    List<AppData::Entities::IScrapCubeView*> ScrapInCrusher;
    List<AppData::Entities::IScrapCubeView*> ScrapCubesInPickupPile;
    engine::rx::ReactiveProperty<int> ScrapRecycled{0};
    List<std::shared_ptr<AppData::Entities::UnloadingArea>> UnloadingAreas;
    List<std::shared_ptr<AppData::Entities::UnloadingArea>> AvailableUnloadingAreas;
    // Checkout parking, every level.
    ParkingSpotList ParkingSpots;
    ParkingSpotList FreeParkingSpots;
    // With shared parking the very same collections as ParkingSpots and FreeParkingSpots.
    ParkingSpotList& PartsShopParkingSpots;
    ParkingSpotList& PartsShopFreeParkingSpots;
    engine::rx::ReactiveProperty<int> CountMaxParkingSpots{0};
    engine::rx::ReactiveProperty<int> CountTakenParkingSpots{engine::rx::NoValue};
    List<YardSpotComponent*> YardSpots;
    List<YardSpotComponent*> YardAvailableSpots;
    glm::vec3 BarnFindSpot{0.0f};
    engine::rx::ReactiveProperty<std::int32_t> AvailablePartsInYard{0};

    bool SharedParking() const;
    // The free list a spot of that lot goes back to; null for a type that has no lot.
    ParkingSpotList* FreeParkingListOf(const AppData::Entities::ParkingSpot& spot);
    // The yard spot component behind a job's spot view, or the cube lying at a crusher that a job's
    // cube view names; null when the yard does not have it.
    YardSpotComponent* FindYardSpot(const AppData::Entities::IYardSpotView& view) const;
    AppData::Entities::IScrapCubeView*
    FindScrapInCrusher(const AppData::Entities::IScrapCubeView& view) const;
    void UpdateParkingCounts();

    // IYardVehicles
    const List<std::shared_ptr<AppData::Entities::JunkVehicle>>& VehiclesInYard() const override {
        return JunkVehiclesInYard;
    }
    const engine::rx::IReadOnlyReactiveProperty<std::int32_t>& PartsAvailableInYard() const override {
        return AvailablePartsInYard;
    }
    // IYardJobSources
    const std::vector<std::shared_ptr<AppData::Entities::JunkVehicle>>& YardVehicles() const override {
        return JunkVehiclesInYard.Items();
    }
    AppData::Entities::IYardSpotView* YardSpotHolding(std::int64_t vehicleId) const override;
    AppData::Entities::IScrapCubeView* NewestScrapInCrusher() const override;
    // IScrapPile
    glm::vec3 ScrapPilePosition() const override;
    // IFreeParkingSpots
    bool HasFreeParkingSpots() const override { return !FreeParkingSpots.Empty(); }
    bool HasPartsShopFreeParkingSpots() const override { return !PartsShopFreeParkingSpots.Empty(); }

private:
    void GenerateStateFromSceneData();
    void Watch();
    void OpenPartsShopParking(std::int32_t fromLevel, std::int32_t toLevel);

    AppData::Configs::YardConfig& _yardConfig;
    AppData::Configs::ParkingConfig& _parkingConfig;
    SceneComponentSettings& _sceneComponents;
    AppData::Configs::PartsShopConfig& _partsShopConfig;
    std::int32_t _partsShopParkingLevel = 0;
    // Last, so the watches end before what they touch.
    engine::rx::CompositeDisposable _subscriptions;
};

} // namespace App::Junkyard

/*
 * Fills the yard's lists from the scene's markers and keeps the parking counters in step with
 * them. The constructor copies the places first and subscribes afterwards; from then on a change
 * in a watched free list or parking level recomputes both counters from scratch. Handlers take a
 * place by removing it from a free list, so the taken count is derived as open minus free. The
 * lookups scan linearly and give null on a miss.
 */
#include "game/rules/junkyard/JunkyardState.h"

#include "game/model/configs/ParkingConfig.h"
#include "game/model/configs/PartsShopConfig.h"
#include "game/model/configs/YardConfig.h"
#include "game/model/layout/SceneComponentSettings.h"
#include "game/model/layout/SceneMarkers.h"
#include "game/model/places/Cashier.h"
#include "game/model/places/ParkingSpot.h"
#include "game/model/places/UnloadingArea.h"
#include "game/model/vehicles/JunkVehicle.h"

#include "engine/core/Transform.h"

namespace App::Junkyard {

namespace {

// Skips null entries and uses the same level test that fills the free lists, so open minus free
// stays meaningful. Spots of levels 0, 1, 1 and 3 at level 1 give 3.
int CountOpen(const JunkyardState::ParkingSpotList& spots, std::int32_t level) {
    int open = 0;
    for (const auto& spot : spots) {
        if (spot != nullptr && spot->Level <= level)
            ++open;
    }
    return open;
}

} // namespace

// The two parts-shop references are bound once, here. When they alias the checkout lists, code
// that fills, watches or counts them must test SharedParking() first, or the same spots would be
// handled twice.
JunkyardState::JunkyardState(AppData::Configs::YardConfig& yardConfig,
                             AppData::Configs::ParkingConfig& parkingConfig,
                             AppData::Configs::PartsShopConfig& partsShopConfig,
                             SceneComponentSettings& sceneComponents)
    : AvailableCashiers(sceneComponents.CheckoutCashiers)
    , PartsShopParkingSpots(parkingConfig.SharedParking ? ParkingSpots : _ownPartsShopParkingSpots)
    , PartsShopFreeParkingSpots(parkingConfig.SharedParking ? FreeParkingSpots
                                                            : _ownPartsShopFreeParkingSpots)
    , _yardConfig(yardConfig)
    , _parkingConfig(parkingConfig)
    , _sceneComponents(sceneComponents)
    , _partsShopConfig(partsShopConfig) {
    // Filling comes before watching, so the initial adds do not each trigger a recount.
    GenerateStateFromSceneData();
    Watch();
}

JunkyardState::~JunkyardState() = default;

bool JunkyardState::SharedParking() const {
    return _parkingConfig.SharedParking;
}

void JunkyardState::GenerateStateFromSceneData() {
    if (_sceneComponents.BarnFindUnloadingComponent != nullptr)
        BarnFindSpot = _sceneComponents.BarnFindUnloadingComponent->GetTransform().Position();

    const std::int32_t checkoutLevel = _parkingConfig.CheckoutParkingLevel.Value();
    // A null marker still enters ParkingSpots but never the free list; loops over ParkingSpots
    // must therefore check for null.
    for (const auto& spot : _sceneComponents.CoreParkingSpots) {
        ParkingSpots.Add(spot);
        if (spot != nullptr && spot->Level <= checkoutLevel)
            FreeParkingSpots.Add(spot);
    }
    // Remembered as the lower bound for the next upgrade, so that only newly reached levels are
    // opened.
    _partsShopParkingLevel = _partsShopConfig.ParkingLevel.Value();
    if (!SharedParking()) {
        for (const auto& spot : _sceneComponents.PartsShopParkingSpots) {
            PartsShopParkingSpots.Add(spot);
            if (spot != nullptr && spot->Level <= _partsShopParkingLevel)
                PartsShopFreeParkingSpots.Add(spot);
        }
    }

    const std::int32_t yardLevel = _yardConfig.YardLevel.Value();
    // Null markers are dropped here, unlike parking spots, which lets YardSpotHolding dereference
    // each entry unchecked.
    for (YardSpotComponent* spot : _sceneComponents.YardSpots) {
        if (spot == nullptr)
            continue;
        YardSpots.Add(spot);
        if (spot->Level() <= yardLevel)
            YardAvailableSpots.Add(spot);
    }

    for (const auto& area : _sceneComponents.UnloadingAreas) {
        UnloadingAreas.Add(area);
        AvailableUnloadingAreas.Add(area);
    }
    // Gives the counters their first values, as no watch exists yet.
    UpdateParkingCounts();
}

void JunkyardState::Watch() {
    // This watch only recounts; it puts no spots into FreeParkingSpots.
    _subscriptions.Add(
        _parkingConfig.CheckoutParkingLevel.Subscribe([this](std::int32_t) { UpdateParkingCounts(); }));
    _subscriptions.Add(
        FreeParkingSpots.ObserveCountChanged().Subscribe([this](int) { UpdateParkingCounts(); }));
    // The shared lists are already watched above.
    if (SharedParking())
        return;
    // Separate parts-shop parking counts too, and its new levels open as its upgrade is bought.
    _subscriptions.Add(
        PartsShopFreeParkingSpots.ObserveCountChanged().Subscribe([this](int) { UpdateParkingCounts(); }));
    _subscriptions.Add(_partsShopConfig.ParkingLevel.Subscribe([this](std::int32_t level) {
        // Going from 1 to 3 opens the spots of levels 2 and 3. A lower level removes nothing from
        // the free list.
        if (level > _partsShopParkingLevel)
            OpenPartsShopParking(_partsShopParkingLevel, level);
        // Must follow the opening, which needs the old level as its lower bound.
        _partsShopParkingLevel = level;
        UpdateParkingCounts();
    }));
}

void JunkyardState::OpenPartsShopParking(std::int32_t fromLevel, std::int32_t toLevel) {
    for (const auto& spot : PartsShopParkingSpots) {
        // The range excludes fromLevel and includes toLevel; the Contains test keeps a spot from
        // being listed as free twice.
        if (spot != nullptr && spot->Level > fromLevel && spot->Level <= toLevel &&
            !PartsShopFreeParkingSpots.Contains(spot))
            PartsShopFreeParkingSpots.Add(spot);
    }
}

// With 6 checkout spots open and 4 free, plus 3 separate parts-shop spots open and 1 free, the
// maximum is 9 and the taken count 9 - 5 = 4.
void JunkyardState::UpdateParkingCounts() {
    int open = CountOpen(ParkingSpots, _parkingConfig.CheckoutParkingLevel.Value());
    int free = FreeParkingSpots.Count();
    if (!SharedParking()) {
        open += CountOpen(PartsShopParkingSpots, _partsShopConfig.ParkingLevel.Value());
        free += PartsShopFreeParkingSpots.Count();
    }
    CountMaxParkingSpots.Set(open);
    CountTakenParkingSpots.Set(open - free);
}

// With shared parking both cases lead to the same collection, so callers need not know which mode
// is on.
JunkyardState::ParkingSpotList* JunkyardState::FreeParkingListOf(const AppData::Entities::ParkingSpot& spot) {
    switch (spot.Type) {
    case AppData::Entities::ParkingSpotType::Core:
        return &FreeParkingSpots;
    case AppData::Entities::ParkingSpotType::PartsShop:
        return &PartsShopFreeParkingSpots;
    }
    return nullptr;
}

YardSpotComponent* JunkyardState::FindYardSpot(const AppData::Entities::IYardSpotView& view) const {
    for (YardSpotComponent* spot : YardSpots) {
        // Compares object identity, not ids. The upcast makes both sides pointers to the same
        // interface, and the match yields the component without a downcast.
        if (static_cast<const AppData::Entities::IYardSpotView*>(spot) == &view)
            return spot;
    }
    return nullptr;
}

AppData::Entities::IScrapCubeView*
JunkyardState::FindScrapInCrusher(const AppData::Entities::IScrapCubeView& view) const {
    for (AppData::Entities::IScrapCubeView* cube : ScrapInCrusher) {
        if (cube == &view)
            return cube;
    }
    return nullptr;
}

AppData::Entities::IYardSpotView* JunkyardState::YardSpotHolding(std::int64_t vehicleId) const {
    for (YardSpotComponent* spot : YardSpots) {
        if (spot->Data.JunkVehicle != nullptr && spot->Data.JunkVehicle->Id() == vehicleId)
            return spot;
    }
    return nullptr;
}

AppData::Entities::IScrapCubeView* JunkyardState::NewestScrapInCrusher() const {
    // The empty test keeps the index from becoming -1.
    return ScrapInCrusher.Empty() ? nullptr : ScrapInCrusher[ScrapInCrusher.Count() - 1];
}

// Falls back to the world origin when the scene has no scrap pile.
glm::vec3 JunkyardState::ScrapPilePosition() const {
    return _sceneComponents.ScrapPileComponent != nullptr
               ? _sceneComponents.ScrapPileComponent->GetTransform().Position()
               : glm::vec3(0.0f);
}

} // namespace App::Junkyard

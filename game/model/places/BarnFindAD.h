#pragma once

#include "game/model/places/BarnFindType.h"
#include "game/model/vehicles/JunkVehicle.h"

#include "engine/di/Factory.h"
#include "engine/di/Inject.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subscription.h"

#include <cstdint>
#include <memory>

namespace AppData::Configs {
class BarnFindConfig;
}

namespace AppData::Entities {

// One barn-find offer: a truck brings a random barn-find vehicle that the player may accept.
class BarnFindAD {
public:
    using Inject = engine::di::Inject<App::IIdGenerator<std::int64_t>&, Configs::BarnFindConfig&,
                                      BarnFindJunkVehicle::Factory&>;
    using Factory = engine::di::Factory<BarnFindAD>;

    BarnFindAD(App::IIdGenerator<std::int64_t>& idGenerator, Configs::BarnFindConfig& config,
               BarnFindJunkVehicle::Factory& vehicleFactory);
    BarnFindAD(const BarnFindAD&) = delete;
    BarnFindAD& operator=(const BarnFindAD&) = delete;

    std::int64_t Id = 0;
    // Null when the stage could not make a barn-find vehicle, and once the vehicle has left the truck.
    std::shared_ptr<Entities::JunkVehicle> JunkVehicle;
    engine::rx::ReactiveProperty<BarnFindType> State{BarnFindType::Enroute};
    // The truck's speed: 10 + 10 x the helping-hand value.
    engine::rx::ReactiveProperty<float> TravelSpeed{10.0f};
    bool RewardVideo = false;

    static float CalcTravelSpeed(float helpingHand) { return 10.0f + 10.0f * helpingHand; }

private:
    engine::rx::Subscription _travelSpeedSubscription;
};

} // namespace AppData::Entities

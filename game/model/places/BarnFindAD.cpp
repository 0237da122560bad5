/*
 * Makes an offer with its own id and vehicle and ties the truck's speed to the config.
 */
#include "game/model/places/BarnFindAD.h"

#include "game/model/configs/BarnFindConfig.h"
#include "game/shared/IIdGenerator.h"

namespace AppData::Entities {

BarnFindAD::BarnFindAD(App::IIdGenerator<std::int64_t>& idGenerator, Configs::BarnFindConfig& config,
                       BarnFindJunkVehicle::Factory& vehicleFactory)
    : Id(idGenerator.GenerateId())
    , JunkVehicle(vehicleFactory.Create(nullptr)) {
    // Held as a member because the callback uses this; a value of 0.5 gives speed 15.
    _travelSpeedSubscription = config.HelpingHandProperty.Subscribe(
        [this](float value) { TravelSpeed.Set(CalcTravelSpeed(value)); });
}

} // namespace AppData::Entities

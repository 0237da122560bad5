/*
 * Gives a new car a random opaque colour and a random road spawn point, and copies from the
 * customer which lot it heads for. The customer must have settled PartsShop by then.
 */
#include "game/model/places/CustomerVehicle.h"

#include "game/model/places/Customer.h"
#include "game/model/vehicles/ITrafficSpawnPoints.h"
#include "game/shared/IIdGenerator.h"

#include "engine/io/Log.h"
#include "engine/random/IRandom.h"

namespace AppData::Entities {

CustomerVehicle::CustomerVehicle(const Customer& customer, App::IIdGenerator<std::int64_t>& idGenerator,
                                 ITrafficSpawnPoints& trafficState, engine::random::IRandom& random)
    : Id(idGenerator.GenerateId())
    , PartsShop(customer.PartsShop) {
    const float red = random.Value();
    const float green = random.Value();
    const float blue = random.Value();
    Color = {red, green, blue, 1.0f};
    const auto& points = trafficState.SpawnPoints();
    if (points.empty()) {
        engine::io::Log::Error(
            "CustomerVehicle: the stage has no traffic spawn points; the car starts at the origin");
        return;
    }
    // The list is known to be non-empty here; the early return above leaves SpawnPosition at its
    // zero default.
    SpawnPosition = points[random.Index(points.size())];
}

} // namespace AppData::Entities

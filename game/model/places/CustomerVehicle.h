#pragma once

#include "engine/di/Factory.h"
#include "engine/di/Inject.h"
#include "engine/math/Color.h"

#include <cstdint>
#include <glm/vec3.hpp>

namespace App {
template <typename T>
class IIdGenerator;
}
namespace engine::random {
class IRandom;
}

namespace AppData::Entities {

class Customer;
class ITrafficSpawnPoints;

// The car a customer arrives in; it comes from a road spawn point and parks at the customers' lot or,
// for a parts-department shopper, at the department's lot.
class CustomerVehicle {
public:
    using Inject =
        engine::di::Inject<App::IIdGenerator<std::int64_t>&, ITrafficSpawnPoints&, engine::random::IRandom&>;
    using Factory = engine::di::Factory<CustomerVehicle, const Customer&>;

    CustomerVehicle(const Customer& customer, App::IIdGenerator<std::int64_t>& idGenerator,
                    ITrafficSpawnPoints& trafficState, engine::random::IRandom& random);

    std::int64_t Id = 0;
    engine::math::Color Color;
    glm::vec3 SpawnPosition{0.0f};
    bool PartsShop = false;
};

} // namespace AppData::Entities

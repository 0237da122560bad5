#pragma once

#include "engine/di/Factory.h"
#include "engine/di/Inject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace App {
template <typename T>
class IIdGenerator;
}

namespace AppData::Entities {

class Crusher;
class JunkVehicle;

// The cube a crusher makes of a vehicle, worth a tenth of what the vehicle cost.
class ScrapCube {
public:
    using Inject = engine::di::Inject<App::IIdGenerator<std::int64_t>&>;
    using Factory = engine::di::Factory<ScrapCube, const JunkVehicle&>;

    static constexpr float SCRAP_VALUE_OF_COST = 0.1f;

    ScrapCube(const JunkVehicle& vehicle, App::IIdGenerator<std::int64_t>& ids);
    // A cube restored from the save, at no crusher.
    ScrapCube(float scrapValue, App::IIdGenerator<std::int64_t>& ids);

    const std::int64_t Id;
    const std::string Name;
    const float ScrapValue;
    // The crusher that made it, so its scrap job goes to that crusher; set by the crusher agent.
    const Entities::Crusher* SourceCrusher = nullptr;
};

} // namespace AppData::Entities

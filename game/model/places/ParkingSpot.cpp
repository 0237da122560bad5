/*
 * Fills a parking spot's fields once; they are const, so a spot keeps its id, lot, level and
 * position for life.
 */
#include "game/model/places/ParkingSpot.h"

#include "game/shared/IIdGenerator.h"

namespace AppData::Entities {

ParkingSpot::ParkingSpot(ParkingSpotType type, std::int32_t level, glm::vec3 position,
                         App::IIdGenerator<std::int64_t>& idGenerator)
    : Id(idGenerator.GenerateId())
    , Type(type)
    , Level(level)
    , Position(position) {}

} // namespace AppData::Entities

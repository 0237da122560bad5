/*
 * Builds scrap cubes from a vehicle's cost or from a given value, both through one constructor.
 */
#include "game/model/jobs/ScrapCube.h"

#include "game/model/vehicles/JunkVehicle.h"
#include "game/shared/IIdGenerator.h"

#include "engine/text/Format.h"

namespace AppData::Entities {

namespace {
std::string CubeName(std::int64_t id) {
    return engine::text::Format("ScrapCube{0}", id);
}
} // namespace

ScrapCube::ScrapCube(const JunkVehicle& vehicle, App::IIdGenerator<std::int64_t>& ids)
    : ScrapCube(vehicle.Cost * SCRAP_VALUE_OF_COST, ids) {}

// Id is declared before Name, so CubeName reads it already set; id 7 gives ScrapCube7.
ScrapCube::ScrapCube(float scrapValue, App::IIdGenerator<std::int64_t>& ids)
    : Id(ids.GenerateId())
    , Name(CubeName(Id))
    , ScrapValue(scrapValue) {}

} // namespace AppData::Entities

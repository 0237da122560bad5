#pragma once

#include <memory>
#include <vector>

namespace AppData {

struct JunkVehiclePartSO;

// Every part kind of the stage; names are unique, since saved parts find their kind by name.
struct VehiclePartsSO {
    std::vector<std::shared_ptr<JunkVehiclePartSO>> AllParts;
};

} // namespace AppData

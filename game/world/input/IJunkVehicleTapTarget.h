#pragma once

#include <memory>

namespace AppData::Entities {
class JunkVehicle;
}

namespace App {

// What a tap on a yard vehicle's view needs of it: the vehicle it shows. The vehicle view component
// of the world implements it; a tap finds it on the hit object or above.
class IJunkVehicleTapTarget {
public:
    virtual ~IJunkVehicleTapTarget() = default;
    // Null while the view is pooled.
    virtual const std::shared_ptr<AppData::Entities::JunkVehicle>& Data() const = 0;
};

} // namespace App

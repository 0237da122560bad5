#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine::core {
class SceneObject;
class Transform;
} // namespace engine::core

namespace AppData::Entities {

// The mesh objects of one car model, by object name ("Door_LF", "Wheel_RB").
using VehicleModelParts = std::map<std::string, engine::core::SceneObject*, std::less<>>;

// The pooled 3D view of a yard vehicle as the vehicle sees it: its transform and the meshes of each
// car model it can show, keyed by the vehicle blueprint's name.
class IJunkVehicleView {
public:
    virtual ~IJunkVehicleView() = default;
    virtual engine::core::Transform& ViewTransform() = 0;
    // Null when the view has no model of that name.
    virtual const VehicleModelParts* ModelParts(std::string_view vehicleName) const = 0;
};

} // namespace AppData::Entities

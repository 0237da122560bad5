#pragma once

#include <string_view>

namespace engine::core {
class Layers;
}

namespace App {

// The game's named layers, beside the engine's own "Default" (0) and "UI" (5). The engine's layer
// table learns them before the content loads, so scenes and templates can name them.
struct GameLayers {
    static constexpr std::string_view UI = "UI";
    static constexpr std::string_view GroundPathCollider = "GroundPathCollider";
    static constexpr std::string_view BarnFind = "BarnFind";
    static constexpr std::string_view JunkVehicleEntity = "JunkVehicleEntity";
    static constexpr std::string_view RecyclingTruckEntity = "RecyclingTruckEntity";
    static constexpr std::string_view TapArea = "TapArea";

    static constexpr int GroundPathColliderIndex = 8;
    static constexpr int BarnFindIndex = 9;
    static constexpr int JunkVehicleEntityIndex = 10;
    static constexpr int RecyclingTruckEntityIndex = 11;
    static constexpr int TapAreaIndex = 12;

    static void Register(engine::core::Layers& layers);
};

} // namespace App

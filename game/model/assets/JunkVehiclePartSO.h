#pragma once

#include <string>

namespace AppData {

// A kind of part a junk vehicle can carry. Its name also picks the meshes the part shows on a car.
struct JunkVehiclePartSO {
    std::string Icon;
    std::string Name;
    // Localisation key of the part's inline sprite text.
    std::string SpriteName;
    float ValueStart = 0.0f;
    // The highest value of a part of this kind.
    float ValueEnd = 0.0f;
    float ScrapValue = 0.0f;
};

} // namespace AppData

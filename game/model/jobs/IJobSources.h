#pragma once

// What the forklift jobs read when they are made, each implemented by its owner: the yard state
// (vehicles, spots, cubes at the crushers), the service-area state (the crushers) and the stage
// scene's settings (the scrap pile), plus the two scene views a job points a forklift at.

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace AppData::Entities {

class Crusher;
class JunkVehicle;
class ScrapCube;
struct YardSpot;

// The scene view of a yard spot.
class IYardSpotView {
public:
    virtual ~IYardSpotView() = default;
    virtual const YardSpot& Data() const = 0;
    virtual glm::vec3 WorldPosition() const = 0;
};

// The scene view of a scrap cube.
class IScrapCubeView {
public:
    virtual ~IScrapCubeView() = default;
    virtual const ScrapCube& Data() const = 0;
    virtual glm::vec3 WorldPosition() const = 0;
};

class IYardJobSources {
public:
    virtual ~IYardJobSources() = default;
    // In yard order.
    virtual const std::vector<std::shared_ptr<JunkVehicle>>& JunkVehiclesInYard() const = 0;
    virtual const std::vector<IYardSpotView*>& YardSpots() const = 0;
    // Oldest first.
    virtual const std::vector<IScrapCubeView*>& ScrapInCrusher() const = 0;
};

class ICrusherFleet {
public:
    virtual ~ICrusherFleet() = default;
    virtual const std::vector<std::shared_ptr<Crusher>>& Crushers() const = 0;
};

class IScrapPile {
public:
    virtual ~IScrapPile() = default;
    virtual glm::vec3 ScrapPilePosition() const = 0;
};

} // namespace AppData::Entities

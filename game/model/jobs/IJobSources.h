#pragma once

// What the forklift jobs read when they are made, each implemented by its owner: the yard state
// (vehicles, spots, cubes at the crushers), the service-area state (the crushers) and the stage
// scene's settings (the scrap pile), plus the two scene views a job points a forklift at.

#include "game/shared/IViewPool.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace engine::core {
class Transform;
}

namespace AppData::Entities {

class Crusher;
class JunkVehicle;
class ScrapCube;
struct YardSpot;

// The scene view of a yard spot.
class IYardSpotView {
public:
    virtual ~IYardSpotView() = default;
    virtual std::int64_t Id() const = 0;
    // 0 while the spot is empty.
    virtual std::int64_t JunkVehicleId() const = 0;
    virtual glm::vec3 WorldPosition() const = 0;
};

// The scene view of a scrap cube.
class IScrapCubeView {
public:
    virtual ~IScrapCubeView() = default;
    // False once the view is back in its pool; only a spawned view has a cube.
    virtual bool IsSpawned() const = 0;
    virtual const ScrapCube& Cube() const = 0;
    virtual glm::vec3 WorldPosition() const = 0;
    virtual engine::core::Transform& ViewTransform() = 0;
};

// The scene's pool of scrap cube views.
using IScrapCubeViews = Quillaret::Common::IViewPool<IScrapCubeView, std::shared_ptr<ScrapCube>>;

class IYardJobSources {
public:
    virtual ~IYardJobSources() = default;
    // In yard order.
    virtual const std::vector<std::shared_ptr<JunkVehicle>>& YardVehicles() const = 0;
    // The spot the vehicle stands in; null when it stands in none.
    virtual IYardSpotView* YardSpotHolding(std::int64_t vehicleId) const = 0;
    // The cube made last that still lies at a crusher; null when none does.
    virtual IScrapCubeView* NewestScrapInCrusher() const = 0;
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

#pragma once

#include "engine/di/Inject.h"
#include "engine/rx/BehaviorSubject.h"
#include "engine/rx/Subject.h"

#include <glm/vec3.hpp>
#include <vector>

namespace AppData::Entities {
class IScrapVehicleView;
class ITrafficVehicleView;
} // namespace AppData::Entities

namespace App {

class GameState;

// The stage's shared event streams, read by the agents when they start.
class GameSubjects {
public:
    using Inject = engine::di::Inject<GameState&>;
    explicit GameSubjects(GameState& gameState);
    GameSubjects(const GameSubjects&) = delete;
    GameSubjects& operator=(const GameSubjects&) = delete;

    // Where barn-find trucks unload; never published again.
    engine::rx::BehaviorSubject<glm::vec3>& BarnFindSpot() { return _barnFindSpot; }
    // The scrap truck whose pile has just been collected.
    engine::rx::Subject<AppData::Entities::IScrapVehicleView*>& ScrapCollected() { return _scrapCollected; }
    // The traffic state's own lists, so later changes show through them.
    engine::rx::BehaviorSubject<const std::vector<glm::vec3>*>& TrafficSpawns() { return _trafficSpawns; }
    engine::rx::BehaviorSubject<std::vector<AppData::Entities::ITrafficVehicleView*>*>& TrafficVehicles() {
        return _trafficVehicles;
    }

private:
    engine::rx::BehaviorSubject<glm::vec3> _barnFindSpot;
    engine::rx::Subject<AppData::Entities::IScrapVehicleView*> _scrapCollected;
    engine::rx::BehaviorSubject<const std::vector<glm::vec3>*> _trafficSpawns;
    engine::rx::BehaviorSubject<std::vector<AppData::Entities::ITrafficVehicleView*>*> _trafficVehicles;
};

} // namespace App

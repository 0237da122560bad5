#pragma once

#include "game/world/agents/BasePathFinder.h"

#include "engine/di/Inject.h"

namespace App {

// Drives a vehicle along its route: turns toward the next point and moves at TravelSpeed, adding
// every move to DistanceTraveled.
class VehiclePathFinderComponent final : public BasePathFinder {
public:
    static constexpr float TurnRate = 7.0f;

    using BasePathFinder::BasePathFinder;

    using InitInject =
        engine::di::Inject<IIdGenerator<std::int64_t>&, SettingsState&, engine::nav::IWaypointGraphs*>;
    void Init(IIdGenerator<std::int64_t>& ids, SettingsState& settings, engine::nav::IWaypointGraphs* graphs);

    bool Travel() override;
};

} // namespace App

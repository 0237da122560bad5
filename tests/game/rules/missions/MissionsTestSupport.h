#pragma once

// Helpers of the missions and statistics tests: a frame driver over the stage's real-time and
// fixed-step clocks, and a goal follower that does what the missions screen's rows do.

#include "game/model/assets/MissionGoalType.h"
#include "game/model/progress/Goal.h"
#include "game/model/progress/Mission.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/rules/missions/CompleteMissionHandler.h"
#include "game/rules/missions/StatisticsState.h"
#include "tests/game/rules/RulesTestStage.h"

#include "engine/rx/CompositeDisposable.h"
#include "engine/text/Rounding.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace App::Tests {

// Plays frames of `frameSeconds` for `seconds`: real time advances and the fixed steps follow it.
inline void PlayFor(RulesTestStage& stage, double seconds, double frameSeconds = 0.25) {
    stage.Container();
    const double end = stage.Frames.RealTimeSinceStartup() + seconds;
    while (stage.Frames.RealTimeSinceStartup() < end - 1e-9) {
        stage.Frames.Advance(std::min(end, stage.Frames.RealTimeSinceStartup() + frameSeconds));
        stage.FixedSteps.Advance(stage.Frames.DeltaTime());
    }
}

// What a mission's row on the missions screen does: follows each goal's value, marks the goal
// completed once it reaches its target, and completes the mission once all its goals are.
class GoalFollower {
public:
    GoalFollower(RulesTestStage& stage, std::shared_ptr<AppData::Entities::Mission> mission)
        : _stage(stage)
        , _mission(std::move(mission)) {
        auto& statistics = stage.Get<Missions::StatisticsState>();
        for (const auto& goal : _mission->Goals()) {
            Goal* g = goal.get();
            const auto follow = [this, g](const auto& observable) {
                _subscriptions.Add(observable.Subscribe([this, g](const auto& value) {
                    OnValue(*g, engine::text::RoundToEven(static_cast<double>(value)));
                }));
            };
            using Type = AppData::MissionGoalType;
            switch (g->Type) {
            case Type::Upgrade:
                follow(g->Upgrade->CurrentLevel());
                break;
            case Type::Card:
                follow(g->Card->CurrentLevel());
                break;
            case Type::MoneyTotal:
                follow(statistics.Income.ValueTotal());
                break;
            case Type::VehiclesPurchasedTotal:
                follow(statistics.MarketplacePurchasesField.ValueTotal());
                break;
            case Type::ScrapRecycledTotal:
                follow(statistics.ScrapRecycledField.ValueTotal());
                break;
            case Type::IncomePerMinute:
                follow(statistics.Income.ValueAddedPerMinute());
                break;
            default:
                throw std::invalid_argument("goal type not followed in these tests");
            }
        }
    }

private:
    using Goal = AppData::Entities::Goal;

    void OnValue(Goal& goal, int current) {
        if (goal.Completed.Value()) {
            return;
        }
        if (current > 0 && goal.Value > 0) {
            goal.Progress.Set(
                std::clamp(static_cast<float>(current) / static_cast<float>(goal.Value), 0.0f, 1.0f));
        }
        if (current >= goal.Value) {
            goal.Completed.Set(true);
        }
        const auto& goals = _mission->Goals();
        if (!_sent &&
            std::all_of(goals.begin(), goals.end(), [](const auto& g) { return g->Completed.Value(); })) {
            _sent = true;
            _stage.Send(Missions::Commands::CompleteMissionCommand(_mission));
        }
    }

    RulesTestStage& _stage;
    std::shared_ptr<AppData::Entities::Mission> _mission;
    bool _sent = false;
    engine::rx::CompositeDisposable _subscriptions;
};

} // namespace App::Tests

#pragma once

// What the stage's saver reads of the live game, adapted from the states that own it.

#include "game/records/IGameClockSaveSource.h"
#include "game/records/IStageMoneySource.h"

#include "engine/di/Inject.h"

namespace App {

class GameClockAnchor;
class GameTimeManager;
class IGameClockRecords;
class ITimeService;
class StageState;

class GameClockSaveSource final : public Save::IGameClockSaveSource {
public:
    using Inject = engine::di::Inject<GameTimeManager&, GameClockAnchor&, IGameClockRecords&, ITimeService&>;
    GameClockSaveSource(GameTimeManager& clock, GameClockAnchor& anchor, IGameClockRecords& records,
                        ITimeService& timeService)
        : _clock(clock)
        , _anchor(anchor)
        , _records(records)
        , _timeService(timeService) {}

    engine::time::DateTime LastTimeGameLaunched() const override;
    engine::time::DateTime LastTimeRewarded() const override;
    engine::time::DateTime LastTimeRewardedOfflineEarnings() const override;
    // The hours of earlier runs as this process found them, plus this run's.
    double TotalHoursPlayed() const override;

private:
    GameTimeManager& _clock;
    GameClockAnchor& _anchor;
    IGameClockRecords& _records;
    ITimeService& _timeService;
};

class StageMoneySource final : public Save::IStageMoneySource {
public:
    using Inject = engine::di::Inject<StageState&>;
    explicit StageMoneySource(StageState& stage)
        : _stage(stage) {}
    float Money() const override;

private:
    StageState& _stage;
};

} // namespace App

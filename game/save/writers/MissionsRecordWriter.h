#pragma once

#include "game/records/IStageRecordWriter.h"
#include "game/records/StatisticsSD.h"

#include "engine/di/Inject.h"

namespace App::Missions {
class MissionsState;
class StatisticsState;
} // namespace App::Missions

namespace App::Save {

// The stage's statistics totals and the names of the missions whose reward was collected, in mission
// order. A mission completed but not yet collected is not written: its goals are reached again in the
// next run.
class MissionsRecordWriter final : public IStageRecordWriter {
public:
    using Inject = engine::di::Inject<Missions::MissionsState&, Missions::StatisticsState&>;
    MissionsRecordWriter(Missions::MissionsState& missions, Missions::StatisticsState& statistics)
        : _missions(missions)
        , _statistics(statistics) {}

    void Write(StageSD& stage) override;

    // The fourteen restored totals, rounded half to even and saturated at the 32-bit range.
    static StatisticsSD StatisticsRecord(const Missions::StatisticsState& statistics);

private:
    Missions::MissionsState& _missions;
    Missions::StatisticsState& _statistics;
};

} // namespace App::Save

#pragma once

#include "game/model/progress/Mission.h"

#include "engine/di/Inject.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveCollection.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"

#include <memory>

namespace Blueprint::Stage1 {
class IStageBP;
}

namespace App::Missions {

// The stage's missions, one per configured mission in configured order, and how many are completed.
// A mission goes open -> completed -> collected and never back; only the collection is saved, so a
// mission that was completed but not collected is open again in the next run.
class MissionsState {
public:
    using MissionList = engine::rx::ReactiveCollection<std::shared_ptr<AppData::Entities::Mission>>;

    using Inject = engine::di::Inject<Blueprint::Stage1::IStageBP&, AppData::Entities::Mission::Factory&>;
    MissionsState(Blueprint::Stage1::IStageBP& stageBP, AppData::Entities::Mission::Factory& missionFactory);
    MissionsState(const MissionsState&) = delete;
    MissionsState& operator=(const MissionsState&) = delete;

    // Every mission of the stage; never changes during the stage.
    MissionList AllMissions;
    // The missions whose reward is not yet collected, in the same order; only shrinks.
    MissionList AvailableMissions;
    // Completed missions of AllMissions, collected or not.
    engine::rx::ReactiveProperty<int> MissionsCompletedRxB{0};
    // A mission as it becomes completed.
    engine::rx::Subject<std::shared_ptr<AppData::Entities::Mission>> MissionCompleteRxS;
    // A mission once its reward is paid.
    engine::rx::Subject<std::shared_ptr<AppData::Entities::Mission>> MissionCollected;

    // The mission of that saved name, or null.
    std::shared_ptr<AppData::Entities::Mission> FindByName(std::string_view name) const;

private:
    void CountCompleted();

    // Last, so the watches end before the missions they watch.
    engine::rx::CompositeDisposable _subscriptions;
};

} // namespace App::Missions

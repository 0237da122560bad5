/*
 * The three steps of a truck's visit as behaviour tree tasks: drive to the spot, wait for an
 * answer, drive home. OnStart sets up a step, and OnUpdate advances it once per tick, returning
 * Running until it is done. The tasks keep little themselves and act through the truck.
 */
#include "game/world/barnfind/BarnFindTasks.h"

#include "game/model/places/BarnFindAD.h"
#include "game/world/agents/IPathFinder.h"
#include "game/world/barnfind/BarnFindBehavior.h"

#include "engine/bt/TaskRegistry.h"

namespace App {

using AppData::Entities::BarnFindType;

void BarnFindDriveToJunkyard::OnStart() {
    Agent().PathFinder->TravelTo(Agent().Destination);
}

engine::bt::Status BarnFindDriveToJunkyard::OnUpdate() {
    IPathFinder& follower = *Agent().PathFinder;
    if (!follower.TravelCompleted().Value()) {
        follower.Travel();
        return engine::bt::Status::Running;
    }
    Agent().MakeBarnFindAvailable();
    return engine::bt::Status::Success;
}

void BarnFindWaitAtJunkyard::OnStart() {
    // Restarted for each run, so a reused truck does not inherit the previous visit's wait.
    _ticks = 0;
}

engine::bt::Status BarnFindWaitAtJunkyard::OnUpdate() {
    BarnFindBehavior& truck = Agent();
    ++_ticks;
    // Strictly greater: with steps of 0.5 s and a timeout of 10, tick 20 gives exactly 10 and
    // waits on, and tick 21 expires the offer.
    if (truck.Timeout > 0.0f && static_cast<double>(_ticks) * truck.StepSeconds() > truck.Timeout) {
        truck.ExpireBarnFind();
        return engine::bt::Status::Success;
    }
    const BarnFindType state = truck.BarnFind->State.Value();
    // An offer closed in any way is answered: waiting on would keep the truck at the spot for good.
    if (state == BarnFindType::Accepted || state == BarnFindType::Declined ||
        state == BarnFindType::Expired) {
        return engine::bt::Status::Success;
    }
    // Checked after the answer, so an accepted vehicle that takes the last free spot does not make
    // its own offer expire.
    if (truck.YardSpotAvailable) {
        return engine::bt::Status::Running;
    }
    truck.ExpireFromNoSpaceInYard();
    return engine::bt::Status::Success;
}

void BarnFindDriveHome::OnStart() {
    Agent().PathFinder->TravelTo(Agent().Home);
}

engine::bt::Status BarnFindDriveHome::OnUpdate() {
    IPathFinder& follower = *Agent().PathFinder;
    if (!follower.TravelCompleted().Value()) {
        follower.Travel();
        return engine::bt::Status::Running;
    }
    // Takes the truck back to its pool inside the call; the step still ends as a success.
    Agent().Complete();
    return engine::bt::Status::Success;
}

void RegisterBarnFindTasks(engine::bt::TaskRegistry& tasks) {
    tasks.RegisterTask<BarnFindDriveToJunkyard>("BarnFindDriveToJunkyard");
    tasks.RegisterTask<BarnFindWaitAtJunkyard>("BarnFindWaitAtJunkyard");
    tasks.RegisterTask<BarnFindDriveHome>("BarnFindDriveHome");
}

} // namespace App

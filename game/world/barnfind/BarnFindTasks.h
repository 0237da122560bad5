#pragma once

// The steps of the barn-find truck's tree, in the order the tree runs them. Each reads and drives
// its agent, the BarnFindBehavior; none has a parameter.
//   BarnFindDriveToJunkyard  to the barn-find spot; on arrival honks and opens the offer
//   BarnFindWaitAtJunkyard   until the player answers, the wait runs out or the yard fills up
//   BarnFindDriveHome        back to where the truck came from; on arrival reports the visit done
// The drives test for arrival before they move, so the arrival action runs on the tick after the
// step that used up the route.

#include "engine/bt/BehaviorTask.h"

namespace engine::bt {
class TaskRegistry;
}

namespace App {

class BarnFindBehavior;

class BarnFindDriveToJunkyard final : public engine::bt::ActionTask<BarnFindBehavior> {
protected:
    void OnStart() override;
    engine::bt::Status OnUpdate() override;
};

class BarnFindWaitAtJunkyard final : public engine::bt::ActionTask<BarnFindBehavior> {
protected:
    void OnStart() override;
    engine::bt::Status OnUpdate() override;

private:
    // Ticks since the wait began (one per simulation step), so long waits do not drift.
    int _ticks = 0;
};

class BarnFindDriveHome final : public engine::bt::ActionTask<BarnFindBehavior> {
protected:
    void OnStart() override;
    engine::bt::Status OnUpdate() override;
};

// Registers the three tasks under their class names.
void RegisterBarnFindTasks(engine::bt::TaskRegistry& tasks);

} // namespace App

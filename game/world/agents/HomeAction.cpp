/*
 * Starts the follower toward the home location once, then advances it one step per update until
 * Travel reports the end; a null follower ends the action as failed.
 */
#include "game/world/agents/HomeAction.h"

#include "game/world/agents/IPathFinder.h"

#include "engine/io/Log.h"

namespace App {

void HomeAction::OnStart() {
    if (PathFinder.Value() == nullptr) {
        engine::io::Log::Error(Agent().Object().Name() + ": HomeAction has no path follower");
        EndAction(false);
        return;
    }
    PathFinder.Value()->TravelTo(HomeLocation.Value());
}

engine::bt::Status HomeAction::OnUpdate() {
    return PathFinder.Value()->Travel() ? engine::bt::Status::Success : engine::bt::Status::Running;
}

} // namespace App

#pragma once

// The wiring every fleet agent does in its initialisation: its own path follower, the runner of its
// behaviour tree, the per-step loop that ticks it, its service parking spot and its outline's
// reactions. Agents keep what they do with these (the variables they bind, when they park).

#include "game/frame/TimeStepLoop.h"

#include "engine/core/SceneObject.h"
#include "engine/rx/CompositeDisposable.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace App::Upgrades {
class UpgradeState;
}
namespace Quillaret::Common {
class IFeatureLogger;
}
namespace engine::bt {
class TreeRunner;
}
namespace engine::mediator {
class Mediator;
}
namespace engine::random {
class IRandom;
}
namespace engine::render {
class MeshRenderer;
class Outline;
} // namespace engine::render

namespace App {

class BehaviorEntity;
class ServiceAreaParkingComponent;
class UIState;

// The agent's own follower: the one its template put on the object, else a new TFollower on the
// graph tagged `graphTag`, initialised with `init` (the follower's own Init arguments).
template <class TFollower, class... TInit>
TFollower& OwnPathFinder(engine::core::Component& agent, std::string_view graphTag, TInit&&... init) {
    auto* follower = agent.GetComponent<TFollower>();
    if (follower == nullptr) {
        follower = &agent.Object().AddComponent<TFollower>(std::string(graphTag));
        follower->Init(std::forward<TInit>(init)...);
    }
    return *follower;
}

// The runner of the object's BehaviorTreeComponent, made for `agent` unless it is made already.
// Null, with `noTreeWarning` logged, when the object has no tree.
engine::bt::TreeRunner* AgentTreeRunner(engine::core::Component& agent,
                                        Quillaret::Common::IFeatureLogger& logger,
                                        std::string_view noTreeWarning);

// Ticks `tree` once per simulation step on a loop named `name`, while `when` holds (always without it).
void TickTreeEachStep(TimeStepLoop::Pool& loops, const std::string& name, engine::bt::TreeRunner& tree,
                      std::function<bool()> when = {});

// Takes a free service parking spot and places the agent on it; the agent's Home is where it then
// stands. Null, with `noSpotWarning` logged, when every spot is taken (the agent stays put).
ServiceAreaParkingComponent* TakeServiceParkingSpot(BehaviorEntity& agent,
                                                    engine::mediator::Mediator& mediator,
                                                    Quillaret::Common::IFeatureLogger& logger,
                                                    std::string_view noSpotWarning);

// The fleet outline: lit while the service-area panel is open, flashed when the upgrade of the name
// `shownName` gives is bought (none while it gives null). `outline` is read at each event, so a
// template may set it late or leave it null.
void WatchServiceAreaOutline(engine::rx::CompositeDisposable& into, UIState& uiState,
                             Upgrades::UpgradeState& upgradeState, engine::render::Outline* const& outline,
                             std::function<const std::string*()> shownName);

// The same for an agent showing `shown` (an entity with a Name; null before the first spawn).
template <class TEntity>
void WatchServiceAreaOutline(engine::rx::CompositeDisposable& into, UIState& uiState,
                             Upgrades::UpgradeState& upgradeState, engine::render::Outline* const& outline,
                             const std::shared_ptr<TEntity>& shown) {
    WatchServiceAreaOutline(into, uiState, upgradeState, outline, [&shown]() -> const std::string* {
        return shown != nullptr ? &shown->Name : nullptr;
    });
}

// Shows one of a vehicle's models, drawn uniformly, and hides the others; `shown` becomes its index
// (-1 with no models). Returns the shown model's mesh renderer, else the first one among its children,
// else null.
engine::render::MeshRenderer* ShowRandomModel(const std::vector<engine::core::SceneObject*>& models,
                                              engine::random::IRandom& random, int& shown);

} // namespace App

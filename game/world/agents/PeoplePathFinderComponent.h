#pragma once

#include "game/world/agents/BasePathFinder.h"

#include "engine/di/Inject.h"
#include "engine/render/Animator.h"

#include <string_view>

namespace engine::random {
class IRandom;
}

namespace App {

// Steers a walker: it turns the chosen figure model toward the next point and holds the animator's
// "walk" on while a route remains; the walk animation's root motion does the moving, so position,
// TravelSpeed and DistanceTraveled are left alone.
//
// At creation it takes the IWalkerModels sibling on its object (required). When the walker has no
// animator yet it shows one of its models, drawn at random, hides the others and keeps that model's
// animator: a walker object keeps its figure across all its visits.
class PeoplePathFinderComponent final : public BasePathFinder {
public:
    static constexpr float TurnRate = 7.5f;
    static constexpr std::string_view Walk = "walk";

    using BasePathFinder::BasePathFinder;

    using InitInject = engine::di::Inject<IIdGenerator<std::int64_t>&, SettingsState&,
                                          engine::nav::IWaypointGraphs*, engine::random::IRandom&>;
    // Throws std::logic_error when the object has no IWalkerModels, or the walker has neither an
    // animator nor a model with one.
    void Init(IIdGenerator<std::int64_t>& ids, SettingsState& settings, engine::nav::IWaypointGraphs* graphs,
              engine::random::IRandom& random);

    bool Travel() override;

    engine::render::Animator* GetAnimator() const { return _animator; }

private:
    engine::render::Animator* _animator = nullptr;
    // The animator's "walk", resolved at creation: it is set every step.
    engine::render::Animator::ParameterHandle _walk;
};

} // namespace App

/*
 * Settles which figure a walker uses, then turns that figure along the route and switches its walk
 * animation. Init must run before Travel, because it resolves the animator, the walk parameter and
 * the transform that each step uses. The route itself is kept by the base class and reached
 * through HasRoute and NextWayPoint.
 */
#include "game/world/agents/PeoplePathFinderComponent.h"

#include "game/world/agents/IWalkerModels.h"

#include "engine/core/SceneObject.h"
#include "engine/random/IRandom.h"
#include "engine/render/Animator.h"

#include <stdexcept>

namespace App {

void PeoplePathFinderComponent::Init(IIdGenerator<std::int64_t>& ids, SettingsState& settings,
                                     engine::nav::IWaypointGraphs* graphs, engine::random::IRandom& random) {
    InitBase(ids, settings, graphs);
    auto* walker = GetComponent<IWalkerModels>();
    if (walker == nullptr) {
        throw std::logic_error(Object().Name() +
                               ": a walker's path follower needs its figure models beside it");
    }
    // A walker that already has an animator skips the draw and keeps the figure it has.
    if (walker->Animator() == nullptr) {
        const auto& models = walker->Models();
        if (models.empty()) {
            throw std::logic_error(Object().Name() +
                                   ": a walker without an animator needs at least one model");
        }
        // All models are hidden first, so just the drawn one is left showing, whatever state they
        // were in.
        for (engine::core::SceneObject* model : models) {
            model->SetActive(false);
        }
        engine::core::SceneObject& chosen =
            *models[static_cast<std::size_t>(random.Range(0, static_cast<int>(models.size())))];
        chosen.SetActive(true);
        auto* animator = chosen.GetComponentInChildren<engine::render::Animator>(true);
        if (animator == nullptr) {
            throw std::logic_error(Object().Name() + ": model " + chosen.Name() + " has no animator");
        }
        walker->SetAnimator(animator);
    }
    _animator = walker->Animator();
    _walk = _animator->Parameter(Walk);
    // The chosen figure is what walks: it is measured and turned, not the walker's root.
    _transform = &_animator->GetTransform();
}

bool PeoplePathFinderComponent::Travel() {
    if (HasRoute()) {
        const glm::vec3 next = NextWayPoint();
        // The turn amount scales with the step: a step of 0.02 gives 0.02 * 7.5 = 0.15.
        TurnToward(next, _timeStep * TurnRate);
        _animator->SetBool(_walk, true);
        // A step that began with a route reports false even if it used up the last point, so
        // arrival is reported by a later call.
        return false;
    }
    _animator->SetBool(_walk, false);
    return true;
}

} // namespace App

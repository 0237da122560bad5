/*
 * Keeps a 3D label equal to the count of a junkyard collection. Both Init methods pass their own
 * flag, label slot and subscriptions to one shared helper, differing only in the collection they
 * follow.
 */
#include "game/world/yard/YardCounterComponents.h"

#include "game/rules/junkyard/JunkyardState.h"

#include "engine/core/SceneObject.h"
#include "engine/render/TextLabel3D.h"

#include <fmt/format.h>

namespace App {

namespace {

template <class Collection>
void FollowCount(bool& initialised, engine::core::Component& owner, engine::render::TextLabel3D*& label,
                 const Collection& collection, engine::rx::CompositeDisposable& subscriptions) {
    if (initialised)
        return;
    // Set before the label lookup, so a component without a label searches once and later Init
    // calls do nothing.
    initialised = true;
    if (label == nullptr)
        label = owner.GetComponentInChildren<engine::render::TextLabel3D>(true);
    if (label == nullptr)
        return;
    // Writes the present count first, so the label is right before any change arrives.
    label->SetText(fmt::format("{0}", collection.Count()));
    collection.ObserveCountChanged()
        .Subscribe([label](int count) { label->SetText(fmt::format("{0}", count)); })
        .AddTo(subscriptions);
}

} // namespace

void YardCounterComponent::Init(Junkyard::JunkyardState& junkyard) {
    FollowCount(_initialised, *this, CounterText, junkyard.YardAvailableSpots, _subscriptions);
}

void ParkingCounterComponent::Init(Junkyard::JunkyardState& junkyard) {
    FollowCount(_initialised, *this, CounterText, junkyard.FreeParkingSpots, _subscriptions);
}

} // namespace App

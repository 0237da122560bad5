#pragma once

#include "engine/di/Container.h"

namespace App {

// Runs a customer activity's two initialisations in their order: its base's (CustomerAI, or
// CustomerParkingAI for the parts-shop parking), then its own. `target` is passed to both.
template <class TBase, class TActivity>
void InjectAfterBase(engine::di::Container& container, TActivity& activity,
                     engine::di::InjectTarget target = {}) {
    container.InjectInto(static_cast<TBase&>(activity), target);
    container.InjectInto(activity, target);
}

} // namespace App

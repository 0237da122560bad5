/*
 * Ties the scene object's active state to one shared record: Spawn stores it and activates,
 * Despawn deactivates and releases it.
 */
#include "game/world/CashierComponent.h"

#include "game/model/places/Cashier.h"

#include "engine/core/SceneObject.h"

#include <utility>

namespace App {

void CashierComponent::Spawn(std::shared_ptr<AppData::Entities::Cashier> cashier) {
    _data = std::move(cashier);
    Object().SetActive(true);
}

void CashierComponent::Despawn() {
    Object().SetActive(false);
    _data.reset();
}

} // namespace App

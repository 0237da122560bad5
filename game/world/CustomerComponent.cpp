#include "game/world/CustomerComponent.h"

#include "game/model/places/Customer.h"

#include "engine/core/SceneObject.h"

#include <utility>

namespace App {

void CustomerComponent::Spawn(std::shared_ptr<AppData::Entities::Customer> customer) {
    _customer = std::move(customer);
    Id = _customer != nullptr ? _customer->Id : 0;
    Object().SetActive(true);
}

void CustomerComponent::Despawn() {
    Object().SetActive(false);
    _customer.reset();
    Id = 0;
}

} // namespace App

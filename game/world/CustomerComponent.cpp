#include "game/world/CustomerComponent.h"

#include "game/model/places/Customer.h"

#include "engine/core/SceneObject.h"

#include <utility>

namespace App {

void CustomerComponent::Spawn(std::shared_ptr<AppData::Entities::Customer> customer) {
    CustomerMB = std::move(customer);
    Id = CustomerMB != nullptr ? CustomerMB->Id : 0;
    Object().SetActive(true);
}

void CustomerComponent::Despawn() {
    Object().SetActive(false);
    CustomerMB.reset();
    Id = 0;
}

} // namespace App

/*
 * Counts by walking the customer list on each call, so there is no separate tally to keep in step.
 */
#include "game/rules/customers/CustomerState.h"

#include "game/model/places/Customer.h"

namespace App::Customers {

int CustomerState::PartsShopCustomerCount() const {
    int count = 0;
    for (const auto& customer : Customers) {
        if (customer != nullptr && customer->PartsShop) {
            ++count;
        }
    }
    return count;
}

} // namespace App::Customers

#pragma once

#include "game/model/places/IPartsShopCustomers.h"

#include "engine/di/Inject.h"
#include "engine/rx/ReactiveCollection.h"

#include <memory>

namespace AppData::Entities {
class Customer;
}

namespace App::Customers {

// The customers on the stage, in arrival order. Customers are not saved: every stage starts empty.
class CustomerState final : public AppData::Entities::IPartsShopCustomers {
public:
    using CustomerList = engine::rx::ReactiveCollection<std::shared_ptr<AppData::Entities::Customer>>;

    using Inject = engine::di::Inject<>;
    CustomerState() = default;
    CustomerState(const CustomerState&) = delete;
    CustomerState& operator=(const CustomerState&) = delete;

    CustomerList Customers;

    // IPartsShopCustomers: those of them who came for the parts department.
    int PartsShopCustomerCount() const override;
};

} // namespace App::Customers

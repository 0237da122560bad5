#pragma once

namespace AppData::Entities {

// How many of the customers present shop at the parts department; the customer state implements it.
class IPartsShopCustomers {
public:
    virtual ~IPartsShopCustomers() = default;
    virtual int PartsShopCustomerCount() const = 0;
};

} // namespace AppData::Entities

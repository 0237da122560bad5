#pragma once

#include "engine/core/Component.h"
#include "engine/di/MemoryPool.h"

#include <cstdint>
#include <memory>

namespace AppData::Entities {
class Customer;
}

namespace App {

// The pooled customer view. It takes the customer's id when spawned; walking or driving in, its
// activities (parking, picking, paying, renting) and the report once it is home belong to the
// customer's own behaviour in the world.
class CustomerComponent final : public engine::core::Component {
public:
    class Pool
        : public engine::di::MemoryPool<CustomerComponent, std::shared_ptr<AppData::Entities::Customer>> {
    public:
        using engine::di::MemoryPool<CustomerComponent,
                                     std::shared_ptr<AppData::Entities::Customer>>::MemoryPool;
    };

    // 0 while pooled.
    std::int64_t Id = 0;
    // Null while pooled.
    const std::shared_ptr<AppData::Entities::Customer>& Customer() const { return _customer; }

    void Spawn(std::shared_ptr<AppData::Entities::Customer> customer);
    void Despawn();

private:
    std::shared_ptr<AppData::Entities::Customer> _customer;
};

} // namespace App

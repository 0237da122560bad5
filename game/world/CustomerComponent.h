#pragma once

#include "engine/core/Component.h"
#include "engine/di/MemoryPool.h"

#include <cstdint>
#include <memory>

namespace AppData::Entities {
class Customer;
}
namespace engine::render {
class Animator;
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
    // The animator of the visible figure; its object is the figure that walks.
    engine::render::Animator* Animator = nullptr;
    // The customer of the current visit; null while pooled.
    std::shared_ptr<AppData::Entities::Customer> CustomerMB;
    const std::shared_ptr<AppData::Entities::Customer>& Customer() const { return CustomerMB; }

    void Spawn(std::shared_ptr<AppData::Entities::Customer> customer);
    void Despawn();
};

} // namespace App

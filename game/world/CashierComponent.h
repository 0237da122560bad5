#pragma once

#include "engine/core/Component.h"
#include "engine/di/MemoryPool.h"

#include <memory>

namespace AppData::Entities {
class Cashier;
}

namespace App {

// The pooled scene view of one hired cashier at its desk. One component class serves the three
// desks (checkout, parts department, tool rental); each has its own pool and template. Standing at
// the desk and opening the desk's screen on a tap belong to the view's own behaviour, which the
// world work completes.
class CashierComponent final : public engine::core::Component {
    using BasePool = engine::di::MemoryPool<CashierComponent, std::shared_ptr<AppData::Entities::Cashier>>;

public:
    class CheckoutPool : public BasePool {
    public:
        using BasePool::BasePool;
    };
    class PartsShopPool : public BasePool {
    public:
        using BasePool::BasePool;
    };
    class ToolRentalPool : public BasePool {
    public:
        using BasePool::BasePool;
    };

    void Spawn(std::shared_ptr<AppData::Entities::Cashier> cashier);
    void Despawn();

    // The cashier it shows; null while pooled.
    const std::shared_ptr<AppData::Entities::Cashier>& Data() const { return _data; }

private:
    std::shared_ptr<AppData::Entities::Cashier> _data;
};

} // namespace App

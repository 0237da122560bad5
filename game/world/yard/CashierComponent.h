#pragma once

#include "game/frame/GameUserInterfaceType.h"

#include "engine/core/Component.h"
#include "engine/di/MemoryPool.h"
#include "engine/rx/CompositeDisposable.h"

#include <memory>

namespace AppData::Entities {
class Cashier;
}
namespace App::Upgrades {
class UpgradeState;
}
namespace engine::render {
class Outline;
}

namespace App {

class UIState;

// The pooled scene view of one hired cashier's desk (checkout, parts department or tool rental). One
// component class serves the three desks; each has its own pool and template. The desk stands where
// its cashier's Desk marker is, is outlined while the manage screen of its area is open and flashes
// when its own upgrade is bought. The queue and the payment belong to the cashier and the customers.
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

    // Authored; when none is set the outline on the desk's own object is used.
    engine::render::Outline* Outline = nullptr;

    // Once per desk view: follows purchases and the open manage screen for the view's whole life.
    void Init(Upgrades::UpgradeState& upgrades, UIState& uiState);
    void Spawn(std::shared_ptr<AppData::Entities::Cashier> cashier);
    void Despawn();

    // The cashier it shows; null while pooled.
    const std::shared_ptr<AppData::Entities::Cashier>& Data() const { return _data; }
    // The manage screen whose opening outlines this desk.
    GameUserInterfaceType MatchingUI() const { return _matchingUI; }

private:
    std::shared_ptr<AppData::Entities::Cashier> _data;
    GameUserInterfaceType _matchingUI = GameUserInterfaceType::None;
    engine::rx::CompositeDisposable _subscriptions;
    bool _initialised = false;
};

} // namespace App

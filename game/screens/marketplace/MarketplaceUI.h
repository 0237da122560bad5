#pragma once

#include "game/frame/TimeStepLoop.h"
#include "game/screens/marketplace/JunkBuyUI.h"
#include "game/screens/marketplace/JunkPickupUI.h"
#include "game/world/audio/GameSoundBehavior.h"

#include "engine/core/Component.h"
#include "engine/di/Inject.h"
#include "engine/rx/CompositeDisposable.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace AppData::Entities {
class JunkVehicle;
class TowTruckJob;
} // namespace AppData::Entities
namespace engine::core {
class RectTransform;
}
namespace engine::mediator {
class Mediator;
}
namespace engine::ui {
class Button;
class Dropdown;
} // namespace engine::ui

namespace App {

class CountNotifyUI;
class GameState;

// The marketplace panel's content: the offers (sorted by the selector), the pickup queue (in order
// of purchase), the refresh button and the tow-truck badge. Both lists follow the marketplace state.
class MarketplaceUI final : public engine::core::Component {
public:
    // The orders of the sort selector: by price, by year, and by price again.
    static constexpr int OrderByCost = 0;
    static constexpr int OrderByYear = 1;
    static constexpr int OrderByCostToo = 2;

    engine::core::RectTransform* BuyListContainer = nullptr;
    engine::core::RectTransform* PickupQueueContainer = nullptr;
    engine::ui::Dropdown* OrderDropdown = nullptr;
    engine::ui::Button* RefreshButton = nullptr;
    CountNotifyUI* Counter = nullptr;

    using InitInject = engine::di::Inject<engine::mediator::Mediator&, GameState&, TimeStepLoop::Pool&,
                                          GameSoundBehavior::Pool&, JunkBuyUI::Pool&, JunkPickupUI::Pool&>;
    void Init(engine::mediator::Mediator& mediator, GameState& gameState, TimeStepLoop::Pool& loopPool,
              GameSoundBehavior::Pool& soundPool, JunkBuyUI::Pool& junkBuyPool,
              JunkPickupUI::Pool& junkPickupPool);

    // Puts the offer rows in that order on screen; the rows keep their order of arrival otherwise.
    // Throws std::invalid_argument for an order the selector does not offer.
    void BuyListSortBy(int order, bool descending);
    void UpdateMarketplaceCounter();

    // The live rows: offers in order of arrival, pickups in order of purchase.
    const std::vector<JunkBuyUI*>& BuyList() const { return _buyList; }
    const std::vector<JunkPickupUI*>& PickupList() const { return _pickupList; }
    int CurrentOrder() const { return _currentOrder; }
    bool Descending() const { return _descending; }

private:
    void AddBuyRow(const std::shared_ptr<AppData::Entities::JunkVehicle>& vehicle);
    void RemoveBuyRow(const std::shared_ptr<AppData::Entities::JunkVehicle>& vehicle);
    void ClearBuyRows();
    void AddPickupRow(const std::shared_ptr<AppData::Entities::TowTruckJob>& job);
    void RemovePickupRow(const std::shared_ptr<AppData::Entities::TowTruckJob>& job);
    void OnOrderSelected(int order);
    void Sort();
    void TickRows();

    std::vector<JunkBuyUI*> _buyList;
    std::vector<JunkBuyUI*> _sorted;
    int _currentOrder = OrderByCost;
    bool _descending = false;
    JunkBuyUI::Pool* _junkBuyPool = nullptr;
    JunkPickupUI::Pool* _junkPickupPool = nullptr;
    engine::mediator::Mediator* _mediator = nullptr;
    std::vector<JunkPickupUI*> _pickupList;
    GameSoundBehavior::Pool* _soundPool = nullptr;
    std::int32_t _takenTowTruckJobs = 0;
    std::int32_t _totalTowTruckJobs = 0;
    engine::rx::CompositeDisposable _subscriptions;
    // The step loop belongs to the stage and may outlive this screen; it ticks the rows only while
    // this token lives.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace App

/*
 * Mirrors the marketplace state's offers and pickups as pooled rows: entries already present get
 * their rows first, then list notifications add and remove them. Offers are kept in order of
 * arrival, and the order on screen is worked out in a separate list and applied as sibling
 * positions. A timer loop advances the offers' loading, and the badge follows the tow-truck job
 * collections.
 */
#include "game/screens/marketplace/MarketplaceUI.h"

#include "game/model/jobs/TowTruckJob.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/rules/GameState.h"
#include "game/rules/jobs/JobsState.h"
#include "game/rules/marketplace/MarketplaceState.h"
#include "game/rules/marketplace/RefreshVehicleAdsHandler.h"
#include "game/screens/CountNotifyUI.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/mediator/Mediator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"

#include <algorithm>
#include <stdexcept>

namespace App {

using AppData::Entities::JunkVehicle;
using AppData::Entities::TowTruckJob;

// The pool pointers have to be set before the first row is added. Init is meant to run once per
// screen, since a second call would add the rows, listeners and subscriptions again.
void MarketplaceUI::Init(engine::mediator::Mediator& mediator, GameState& gameState,
                         TimeStepLoop::Pool& loopPool, GameSoundBehavior::Pool& soundPool,
                         JunkBuyUI::Pool& junkBuyPool, JunkPickupUI::Pool& junkPickupPool) {
    _mediator = &mediator;
    _soundPool = &soundPool;
    _junkBuyPool = &junkBuyPool;
    _junkPickupPool = &junkPickupPool;
    auto& market = gameState.MarketplaceState;

    // Existing offers are added in one go and sorted once; an offer that arrives later triggers
    // its own sort.
    for (const auto& vehicle : market.JunkBuyList) {
        AddBuyRow(vehicle);
    }
    Sort();
    _subscriptions.Add(market.JunkBuyList.ObserveAdd().Subscribe([this](const auto& added) {
        AddBuyRow(added.Value);
        Sort();
    }));
    _subscriptions.Add(market.JunkBuyList.ObserveReset().Subscribe([this](const auto&) { ClearBuyRows(); }));
    _subscriptions.Add(market.JunkBuyList.ObserveRemove().Subscribe(
        [this](const auto& removed) { RemoveBuyRow(removed.Value); }));

    for (const auto& job : market.JunkPickupList) {
        AddPickupRow(job);
    }
    _subscriptions.Add(market.JunkPickupList.ObserveAdd().Subscribe(
        [this](const auto& added) { AddPickupRow(added.Value); }));
    _subscriptions.Add(market.JunkPickupList.ObserveRemove().Subscribe(
        [this](const auto& removed) { RemovePickupRow(removed.Value); }));

    if (OrderDropdown != nullptr) {
        OrderDropdown->OnValueChanged.AddListener([this](int order) { OnOrderSelected(order); });
    }
    if (RefreshButton != nullptr) {
        RefreshButton->OnClick.AddListener([this] {
            _soundPool->Spawn(GameSoundType::ButtonTap).Play();
            _mediator->Send(Marketplace::Commands::RefreshVehicleAdsCommand{});
        });
    }

    // The weak pointer is a copy held by the closure, so it can be tested after the screen is
    // gone. Reading the token through the captured screen pointer would already be invalid by
    // then.
    loopPool.Spawn("Marketplace Loop").SetOnTimer([this, alive = std::weak_ptr<int>(_alive)](float) {
        if (!alive.expired()) {
            TickRows();
        }
    });

    auto& jobs = gameState.JobsState;
    // The lambda is copied into both subscriptions and so outlives Init. It refers to the jobs
    // state by reference, which must therefore outlive those subscriptions.
    auto countJobs = [this, &jobs] {
        _takenTowTruckJobs = jobs.TakenTowTruckJobs.Count();
        _totalTowTruckJobs = jobs.TowTruckJobs.Count();
        UpdateMarketplaceCounter();
    };
    countJobs();
    _subscriptions.Add(
        jobs.TakenTowTruckJobs.ObserveCountChanged().Subscribe([countJobs](int) { countJobs(); }));
    _subscriptions.Add(jobs.TowTruckJobs.ObserveCountChanged().Subscribe([countJobs](int) { countJobs(); }));
}

void MarketplaceUI::AddBuyRow(const std::shared_ptr<JunkVehicle>& vehicle) {
    JunkBuyUI& row = _junkBuyPool->Spawn(vehicle);
    if (BuyListContainer != nullptr) {
        row.GetTransform().SetParent(&BuyListContainer->GetTransform(), false);
        row.GetTransform().SetAsLastSibling();
    }
    _buyList.push_back(&row);
}

// Rows are matched by the vehicle's id, not by pointer. An offer without a row is ignored.
void MarketplaceUI::RemoveBuyRow(const std::shared_ptr<JunkVehicle>& vehicle) {
    const auto found = std::find_if(_buyList.begin(), _buyList.end(),
                                    [id = vehicle->Id()](const JunkBuyUI* row) { return row->Id() == id; });
    if (found == _buyList.end()) {
        return;
    }
    // The row is taken from the iterator before erase invalidates it. It leaves the list before it
    // goes back to the pool, because sorting reads the vehicle of each listed row and a pooled row
    // has none.
    JunkBuyUI& row = **found;
    _buyList.erase(found);
    _junkBuyPool->Despawn(row);
    Sort();
}

void MarketplaceUI::ClearBuyRows() {
    for (JunkBuyUI* row : _buyList) {
        _junkBuyPool->Despawn(*row);
    }
    _buyList.clear();
}

void MarketplaceUI::AddPickupRow(const std::shared_ptr<TowTruckJob>& job) {
    JunkPickupUI& row = _junkPickupPool->Spawn(job);
    if (PickupQueueContainer != nullptr) {
        row.GetTransform().SetParent(&PickupQueueContainer->GetTransform(), false);
        row.GetTransform().SetAsLastSibling();
    }
    _pickupList.push_back(&row);
}

// No sort follows, as the remaining pickups already stand in order of purchase.
void MarketplaceUI::RemovePickupRow(const std::shared_ptr<TowTruckJob>& job) {
    const auto found = std::find_if(_pickupList.begin(), _pickupList.end(),
                                    [id = job->Id](const JunkPickupUI* row) { return row->Id() == id; });
    if (found == _pickupList.end()) {
        return;
    }
    JunkPickupUI& row = **found;
    _pickupList.erase(found);
    _junkPickupPool->Despawn(row);
}

// Choosing the current order again flips the direction, and a different one starts ascending. From
// the initial state, the choices 1, 1, 2 give year ascending, year descending, then cost
// ascending. Choosing 0 first gives cost descending, because 0 is already the current order.
void MarketplaceUI::OnOrderSelected(int order) {
    if (order == _currentOrder) {
        _descending = !_descending;
    } else {
        _descending = false;
        _currentOrder = order;
    }
    BuyListSortBy(_currentOrder, _descending);
    _soundPool->Spawn(GameSoundType::ButtonTap).Play();
}

void MarketplaceUI::Sort() {
    BuyListSortBy(_currentOrder, _descending);
}

void MarketplaceUI::BuyListSortBy(int order, bool descending) {
    if (order != OrderByCost && order != OrderByYear && order != OrderByCostToo) {
        throw std::invalid_argument("sort option not supported");
    }
    // Sorting works on a copy so that the arrival order survives for breaking ties next time. The
    // member vector keeps its capacity between sorts.
    _sorted.assign(_buyList.begin(), _buyList.end());
    // Orders 0 and 2 both fall through to the cost. The vehicle is dereferenced unchecked, so a
    // listed row must hold one.
    auto key = [order](const JunkBuyUI* row) {
        const JunkVehicle& vehicle = *row->JunkVehicle();
        return order == OrderByYear ? static_cast<double>(vehicle.Year) : static_cast<double>(vehicle.Cost);
    };
    // Stable both ways: equal keys keep their order of arrival.
    std::stable_sort(_sorted.begin(), _sorted.end(),
                     [&key, descending](const JunkBuyUI* a, const JunkBuyUI* b) {
                         // The comparison is turned round instead of reversing the result, which
                         // would also reverse ties. With costs A 500, B 300, C 500 in order of
                         // arrival, ascending gives B, A, C and descending gives A, C, B. It must
                         // stay strict, as stable_sort requires.
                         return descending ? key(a) > key(b) : key(a) < key(b);
                     });
    // Positions are filled from the front, so placing a later row does not shift those already
    // set.
    for (std::size_t i = 0; i < _sorted.size(); ++i) {
        _sorted[i]->GetTransform().SetSiblingIndex(i);
    }
}

void MarketplaceUI::UpdateMarketplaceCounter() {
    if (Counter != nullptr) {
        Counter->SetNumberOutOfMax(_takenTowTruckJobs, _totalTowTruckJobs);
    }
}

void MarketplaceUI::TickRows() {
    // The size is read again on each pass and no iterator is held, so a change to the list during
    // a tick leaves nothing dangling.
    for (std::size_t i = 0; i < _buyList.size(); ++i) {
        _buyList[i]->Tick();
    }
}

} // namespace App

/*
 * Keeps a list of pooled rows in step with the tools in the rental state's shop. Init builds rows
 * for the tools already there, then the shop's add, remove and reset streams drive AddItem,
 * RemoveItem and ClearItems. The refresh button does not touch the rows: it sends a command, and
 * the rows change only when the shop does.
 */
#include "game/screens/tools/ToolShopUI.h"

#include "game/model/configs/ToolRentalConfig.h"
#include "game/model/places/Tool.h"
#include "game/rules/toolrental/RefreshToolShopHandler.h"
#include "game/rules/toolrental/ToolRentalState.h"

#include "engine/mediator/Mediator.h"
#include "engine/ui/Button.h"

#include <algorithm>

namespace App {

void ToolShopUI::Init(engine::mediator::Mediator& mediator, ToolRental::ToolRentalState& toolRentalState,
                      AppData::Configs::ToolRentalConfig& config, ToolShopItemUI::Pool& itemPool) {
    _mediator = &mediator;
    _itemPool = &itemPool;
    _items.clear();
    _subscriptions.Add(config.ToolRentalLevel.Subscribe([this](std::int32_t level) {
        if (RefreshShopButton != nullptr) {
            RefreshShopButton->SetInteractable(level != 0);
        }
    }));
    // Free room in the storage decides both whether a row can be dragged and its background
    // colour, so the live rows are redrawn when it changes.
    _subscriptions.Add(toolRentalState.CanAddStorageItem.Subscribe([this](bool) {
        for (ToolShopItemUI* item : _items) {
            item->UpdateUI();
        }
    }));
    if (RefreshShopButton != nullptr) {
        RefreshShopButton->OnClick.AddListener([this] {
            _mediator->Send(ToolRental::Commands::RefreshToolShopHandler::RefreshToolShopCommand{});
        });
    }
    // Tools already on offer get their rows before the add stream is subscribed; later ones come
    // through the stream, so no tool gets two rows.
    auto& shop = toolRentalState.ToolShop();
    for (const auto& tool : shop) {
        AddItem(tool);
    }
    _subscriptions.Add(shop.ObserveAdd().Subscribe([this](const auto& added) { AddItem(added.Value); }));
    _subscriptions.Add(
        shop.ObserveRemove().Subscribe([this](const auto& removed) { RemoveItem(removed.Value); }));
    _subscriptions.Add(shop.ObserveReset().Subscribe([this](const auto&) { ClearItems(); }));
}

ToolShopItemUI* ToolShopUI::ItemOf(const AppData::Entities::Tool& tool) const {
    const auto found = std::find_if(_items.begin(), _items.end(), [&tool](const ToolShopItemUI* item) {
        return item->Tool().get() == &tool;
    });
    return found != _items.end() ? *found : nullptr;
}

void ToolShopUI::AddItem(const std::shared_ptr<AppData::Entities::Tool>& tool) {
    // A null offer gets no row, which is one reason RemoveItem must accept finding none.
    if (tool == nullptr) {
        return;
    }
    _items.push_back(&_itemPool->Spawn(tool, *this));
}

void ToolShopUI::RemoveItem(const std::shared_ptr<AppData::Entities::Tool>& tool) {
    // By the tool object itself: two offers of the same kind are two tools, each with its own row.
    const auto found = std::find_if(_items.begin(), _items.end(),
                                    [&tool](const ToolShopItemUI* item) { return item->Tool() == tool; });
    if (found == _items.end()) {
        return;
    }
    ToolShopItemUI& item = **found;
    // Taken off the list before it is given back, so _items does not hold a row that has lost its
    // tool.
    _items.erase(found);
    _itemPool->Despawn(item);
}

void ToolShopUI::ClearItems() {
    for (ToolShopItemUI* item : _items) {
        _itemPool->Despawn(*item);
    }
    _items.clear();
}

} // namespace App

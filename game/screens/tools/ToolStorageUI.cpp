/*
 * Mirrors one storage container of the tool rental as a list of pooled rows with a counter. Init
 * finds the container by the view's id, makes rows for the tools in it, and then subscribes to
 * additions, removals and the rental level. Those handlers all rely on _container, so they are
 * only set up once it has been found.
 */
#include "game/screens/tools/ToolStorageUI.h"

#include "game/model/configs/ToolRentalConfig.h"
#include "game/model/places/Tool.h"
#include "game/rules/toolrental/ToolRentalState.h"
#include "game/screens/CountNotifyUI.h"
#include "game/shared/ItemContainer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace App {

void ToolStorageUI::Init(ToolRental::ToolRentalState& toolRentalState,
                         AppData::Configs::ToolRentalConfig& config, ToolStorageItemUI::Pool& itemPool) {
    _itemPool = &itemPool;
    _container = toolRentalState.ToolStorage().GetContainerById(ToolStorageContainerId);
    // With no such container the view and its tab are hidden and nothing is subscribed, because
    // the handlers below would dereference null.
    if (_container == nullptr) {
        Object().SetActive(false);
        if (ContainerTab != nullptr) {
            ContainerTab->SetActive(false);
        }
        return;
    }
    _storageItemUIList.clear();
    // Rows for the present tools come before the add subscription, so a tool is not listed once by
    // the loop and again by the stream.
    InitPartItemWidgets();
    OnToolAdded();
    OnToolRemoved();
    OnToolShopLevelChanged(config);
}

void ToolStorageUI::InitPartItemWidgets() {
    for (const auto& tool : _container->Items) {
        AddItem(tool);
    }
    // Both halves of the counter can change: with 3 tools stored, a capacity going from 5 to 10
    // must be redrawn although the count stays the same.
    _subscriptions.Add(
        _container->Capacity.Subscribe([this](std::int32_t) { UpdateCounter(_container->Count()); }));
    _subscriptions.Add(
        _container->Items.ObserveCountChanged().Subscribe([this](int count) { UpdateCounter(count); }));
}

void ToolStorageUI::OnToolAdded() {
    _subscriptions.Add(
        _container->Items.ObserveAdd().Subscribe([this](const auto& added) { AddItem(added.Value); }));
}

void ToolStorageUI::OnToolRemoved() {
    _subscriptions.Add(_container->Items.ObserveRemove().Subscribe([this](const auto& removed) {
        // By the tool object itself, never by a name or an id two tools could share.
        const auto found =
            std::find_if(_storageItemUIList.begin(), _storageItemUIList.end(),
                         [&removed](const ToolStorageItemUI* item) { return item->Tool() == removed.Value; });
        // Null entries are given no row by AddItem, so their removal ends here.
        if (found == _storageItemUIList.end()) {
            return;
        }
        ToolStorageItemUI& item = **found;
        _storageItemUIList.erase(found);
        _itemPool->Despawn(item);
    }));
}

void ToolStorageUI::OnToolShopLevelChanged(AppData::Configs::ToolRentalConfig& config) {
    _subscriptions.Add(config.ToolRentalLevel.Subscribe([this](std::int32_t level) {
        // The level that unlocks the container counts as unlocked: with UnlockLevel 2, level 1
        // hides the tab and the rows, and level 2 shows them. Rows are still added and removed
        // while hidden.
        const bool unlocked = level >= _container->UnlockLevel;
        if (ContainerTab != nullptr) {
            ContainerTab->SetActive(unlocked);
        }
        if (ToolStorageItemContainer != nullptr) {
            ToolStorageItemContainer->SetActive(unlocked);
        }
    }));
}

void ToolStorageUI::AddItem(const std::shared_ptr<AppData::Entities::Tool>& tool) {
    if (tool == nullptr) {
        return;
    }
    ToolStorageItemUI& item = _itemPool->Spawn(tool, *this);
    if (ToolStorageItemContainer != nullptr) {
        item.GetTransform().SetParent(&ToolStorageItemContainer->GetTransform(), false);
        // Placed last so that the order on screen matches _storageItemUIList, which also grows at
        // its end.
        item.GetTransform().SetAsLastSibling();
    }
    _storageItemUIList.push_back(&item);
}

void ToolStorageUI::UpdateCounter(int count) {
    if (ContainerCountNotifyUI != nullptr) {
        ContainerCountNotifyUI->SetNumberOutOfMax(count, _container->Capacity.Value());
    }
}

} // namespace App

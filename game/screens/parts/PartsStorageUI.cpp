/*
 * Keeps pooled rows in step with one storage container. Init finds the container by id, builds
 * rows for its present contents and then subscribes to additions, removals, count, capacity and
 * department level. The callbacks hold the container and the row pool by reference, so both must
 * outlive the subscriptions.
 */
#include "game/screens/parts/PartsStorageUI.h"

#include "game/model/configs/PartsShopConfig.h"
#include "game/model/vehicles/VehiclePart.h"
#include "game/rules/partsshop/PartsShopState.h"
#include "game/screens/CountNotifyUI.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace App {

using PartPtr = std::shared_ptr<AppData::Entities::VehiclePart>;

void PartsStorageUI::Init(PartsShop::PartsShopState& partsShopState,
                          AppData::Configs::PartsShopConfig& config, PartStorageItemUI::Pool& rowPool) {
    _container = partsShopState.PartStorage().GetContainerById(StorageContainerId);
    // Returning here leaves the level unwatched, so no later upgrade can show the tab again.
    if (_container == nullptr) {
        Object().SetActive(false);
        if (ContainerTab != nullptr) {
            ContainerTab->SetActive(false);
        }
        return;
    }
    _partUIs.clear();
    InitPartItemWidgets(rowPool, *_container);
    OnPartAdded(rowPool, *_container);
    OnPartRemoved(rowPool, *_container);
    OnUpgraded(config, *_container);
}

void PartsStorageUI::InitPartItemWidgets(PartStorageItemUI::Pool& rowPool, Container& container) {
    for (const auto& part : container.Items.Items()) {
        AddRow(rowPool, part);
    }
    // Capacity and count are watched separately because either can change alone; both callbacks
    // read the two current values in ShowCount.
    _subscriptions.Add(
        container.Capacity.Subscribe([this, &container](std::int32_t) { ShowCount(container); }));
    _subscriptions.Add(
        container.Items.ObserveCountChanged().Subscribe([this, &container](int) { ShowCount(container); }));
}

void PartsStorageUI::OnPartAdded(PartStorageItemUI::Pool& rowPool, Container& container) {
    _subscriptions.Add(container.Items.ObserveAdd().Subscribe(
        [this, &rowPool](const engine::rx::CollectionAddEvent<PartPtr>& e) { AddRow(rowPool, e.Value); }));
}

void PartsStorageUI::OnPartRemoved(PartStorageItemUI::Pool& rowPool, Container& container) {
    _subscriptions.Add(container.Items.ObserveRemove().Subscribe(
        [this, &rowPool](const engine::rx::CollectionRemoveEvent<PartPtr>& e) {
            if (e.Value == nullptr) {
                return;
            }
            // The row is matched by part id, and the first match is the one given back.
            const auto found =
                std::find_if(_partUIs.begin(), _partUIs.end(),
                             [id = e.Value->Id](const PartStorageItemUI* row) { return row->Id() == id; });
            if (found == _partUIs.end()) {
                return;
            }
            PartStorageItemUI* row = *found;
            // Erased before the pool gets it, so Rows() no longer lists a row that may be handed
            // out for another part.
            _partUIs.erase(found);
            rowPool.Despawn(*row);
        }));
}

void PartsStorageUI::OnUpgraded(AppData::Configs::PartsShopConfig& config, Container& container) {
    _subscriptions.Add(config.PartsDepartmentLevel.Subscribe([this, &container](std::int32_t level) {
        if (ContainerTab != nullptr) {
            // With an unlock level of 3 the tab is hidden at level 2 and shown from level 3; it
            // hides again if the level falls below that.
            ContainerTab->SetActive(level >= container.UnlockLevel);
        }
    }));
}

void PartsStorageUI::AddRow(PartStorageItemUI::Pool& rowPool, const PartPtr& part) {
    // The view passes itself along so the row can take its trash can and storage container from
    // it.
    PartStorageItemUI& row = rowPool.Spawn(part, *this);
    _partUIs.push_back(&row);
    if (StorageContainer != nullptr) {
        row.GetTransform().SetParent(&StorageContainer->GetTransform(), false);
        row.GetTransform().SetAsLastSibling();
    }
}

void PartsStorageUI::ShowCount(Container& container) {
    if (PartInventoryCountNotifyUI != nullptr) {
        PartInventoryCountNotifyUI->SetNumberOutOfMax(container.Count(), container.Capacity.Value());
    }
}

} // namespace App

/*
 * Mirrors the collection of parts being picked as pooled rows and marks the front rows as worked
 * on. Init builds rows for the parts already queued, then subscribes to the card value and to
 * additions and removals. A row that comes or goes, or a changed card value, leads to
 * UpdatePickingParts, which asks the queue for its parallel count, rebuilds the picking list and
 * refreshes the counter.
 */
#include "game/screens/parts/PartPickerQueueUI.h"

#include "game/model/configs/CardsConfig.h"
#include "game/model/vehicles/VehiclePart.h"
#include "game/rules/partsshop/PartPickQueue.h"
#include "game/rules/partsshop/PartsShopState.h"
#include "game/screens/CountNotifyUI.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/vec3.hpp>

namespace App {

void PartPickerQueueUI::Init(AppData::Configs::CardsConfig& cardsConfig,
                             PartsShop::PartsShopState& partsShopState, PartPickItemUI::Pool& rowPool,
                             PartsShop::PartPickQueue& queue) {
    _partsShopState = &partsShopState;
    _rowPool = &rowPool;
    _queue = &queue;
    _partUIs.clear();
    _pickingParts.clear();
    for (const auto& part : partsShopState.PickingParts.Items()) {
        AddRow(part);
    }
    UpdateNotification();
    // The card's number of hands is read by the queue itself, which rounds it and never works on
    // fewer than one part; the screen shows what the queue does.
    _octopus = cardsConfig.Octopus.Subscribe([this](float) { UpdatePickingParts(); });
    using PartPtr = std::shared_ptr<AppData::Entities::VehiclePart>;
    _added = partsShopState.PickingParts.ObserveAdd().Subscribe(
        [this](const engine::rx::CollectionAddEvent<PartPtr>& e) {
            AddRow(e.Value);
            UpdatePickingParts();
        });
    _removed = partsShopState.PickingParts.ObserveRemove().Subscribe(
        [this](const engine::rx::CollectionRemoveEvent<PartPtr>& e) { RemoveRow(e.Value); });
}

void PartPickerQueueUI::AddRow(const std::shared_ptr<AppData::Entities::VehiclePart>& part) {
    // A part that left the queue again while its arrival was still being told (another watcher
    // took it off or cancelled it) gets no row: nothing would ever give that row back.
    if (part == nullptr || !_partsShopState->PickingParts.Contains(part)) {
        return;
    }
    // A second row for the same part would be left behind, because RemoveRow gives back just the
    // first match.
    const bool shown = std::any_of(_partUIs.begin(), _partUIs.end(),
                                   [&part](const PartPickItemUI* row) { return row->Part() == part; });
    if (shown) {
        return;
    }
    PartPickItemUI& row = _rowPool->Spawn(part);
    _partUIs.push_back(&row);
    if (QueueContainer != nullptr) {
        engine::core::Transform& transform = row.GetTransform();
        transform.SetParent(&QueueContainer->GetTransform());
        // New rows go last in the container as in _partUIs, so the rows marked from the front of
        // the list also come first there.
        transform.SetAsLastSibling();
        transform.SetLocalPosition(glm::vec3(0.0f));
    }
}

void PartPickerQueueUI::RemoveRow(const std::shared_ptr<AppData::Entities::VehiclePart>& part) {
    if (part == nullptr) {
        return;
    }
    const auto found = std::find_if(_partUIs.begin(), _partUIs.end(),
                                    [id = part->Id](const PartPickItemUI* row) { return row->Id() == id; });
    if (found == _partUIs.end()) {
        return;
    }
    PartPickItemUI* row = *found;
    // The row leaves the list before the pool takes it back; _pickingParts may still point at it
    // until UpdatePickingParts rebuilds that list.
    _partUIs.erase(found);
    _rowPool->Despawn(*row);
    UpdatePickingParts();
}

void PartPickerQueueUI::UpdatePickingParts() {
    _partsToTakeInParallel = _queue != nullptr ? _queue->PartsInParallel() : 0;
    const auto picking = static_cast<std::size_t>(std::max(0, _partsToTakeInParallel));
    // Capped at the number of rows to keep the end iterator inside the list: with 2 in parallel
    // and 5 rows the first 2 are taken, with 3 in parallel and 1 row just that one.
    _pickingParts.assign(_partUIs.begin(),
                         _partUIs.begin() + static_cast<std::ptrdiff_t>(std::min(picking, _partUIs.size())));
    // The waiting rows are told too, so a row loses its mark when the parallel count drops.
    for (std::size_t i = 0; i < _partUIs.size(); ++i) {
        _partUIs[i]->SetPicking(i < _pickingParts.size());
    }
    UpdateNotification();
}

void PartPickerQueueUI::UpdateNotification() {
    if (PartPickCounterUI != nullptr) {
        PartPickCounterUI->SetNumberOutOfMax(static_cast<std::int32_t>(_pickingParts.size()),
                                             static_cast<std::int32_t>(_partUIs.size()));
    }
}

} // namespace App

#pragma once

#include "game/screens/parts/PartPickItemUI.h"

#include "engine/core/Component.h"
#include "engine/di/Inject.h"
#include "engine/rx/Subscription.h"

#include <memory>
#include <vector>

namespace AppData::Configs {
class CardsConfig;
}
namespace App::PartsShop {
class PartPickQueue;
class PartsShopState;
} // namespace App::PartsShop
namespace engine::core {
class RectTransform;
}

namespace App {

class CountNotifyUI;

// The parts department's picking queue on screen: one row per queued part, in queue order, the
// first ones (as many as the department works on at once) marked as being taken off, and the
// counter of parts being taken off out of the parts queued. The department's own queue works the
// parts whether or not this screen is open; the rows follow their parts' progress.
class PartPickerQueueUI final : public engine::core::Component {
public:
    engine::core::RectTransform* QueueContainer = nullptr;
    CountNotifyUI* PartPickCounterUI = nullptr;

    using InitInject = engine::di::Inject<AppData::Configs::CardsConfig&, PartsShop::PartsShopState&,
                                          PartPickItemUI::Pool&, PartsShop::PartPickQueue&>;
    void Init(AppData::Configs::CardsConfig& cardsConfig, PartsShop::PartsShopState& partsShopState,
              PartPickItemUI::Pool& rowPool, PartsShop::PartPickQueue& queue);

    // The counter: rows being picked out of rows.
    void UpdateNotification();

    const std::vector<PartPickItemUI*>& Rows() const { return _partUIs; }
    const std::vector<PartPickItemUI*>& PickingRows() const { return _pickingParts; }
    int PartsToTakeInParallel() const { return _partsToTakeInParallel; }

private:
    void AddRow(const std::shared_ptr<AppData::Entities::VehiclePart>& part);
    void RemoveRow(const std::shared_ptr<AppData::Entities::VehiclePart>& part);
    void UpdatePickingParts();

    PartsShop::PartsShopState* _partsShopState = nullptr;
    PartPickItemUI::Pool* _rowPool = nullptr;
    PartsShop::PartPickQueue* _queue = nullptr;
    int _partsToTakeInParallel = 0;
    std::vector<PartPickItemUI*> _partUIs;
    std::vector<PartPickItemUI*> _pickingParts;
    engine::rx::Subscription _octopus;
    engine::rx::Subscription _added;
    engine::rx::Subscription _removed;
};

} // namespace App

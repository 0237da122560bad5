#pragma once

#include "game/screens/parts/PartStorageItemUI.h"
#include "game/shared/ItemContainer.h"

#include "engine/core/Component.h"
#include "engine/di/Inject.h"
#include "engine/rx/CompositeDisposable.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace AppData::Configs {
class PartsShopConfig;
}
namespace App::PartsShop {
class PartsShopState;
}
namespace engine::core {
class RectTransform;
class SceneObject;
} // namespace engine::core

namespace App {

class CountNotifyUI;
class DroppableTargetUI;

// One container of the parts storage on screen: a row per stored part, the counter of parts out of
// the container's capacity, and the trash can the rows are dragged onto to throw a part away. Its tab
// shows from the department level that unlocks the container; a view whose id names no container
// of the department hides itself and its tab for good.
class PartsStorageUI final : public engine::core::Component {
public:
    using Container = Quillaret::Common::ItemContainer<std::shared_ptr<AppData::Entities::VehiclePart>>;

    std::int32_t StorageContainerId = 0;
    engine::core::SceneObject* ContainerTab = nullptr;
    engine::core::RectTransform* StorageContainer = nullptr;
    CountNotifyUI* PartInventoryCountNotifyUI = nullptr;
    DroppableTargetUI* TrashCan = nullptr;

    using InitInject = engine::di::Inject<PartsShop::PartsShopState&, AppData::Configs::PartsShopConfig&,
                                          PartStorageItemUI::Pool&>;
    void Init(PartsShop::PartsShopState& partsShopState, AppData::Configs::PartsShopConfig& config,
              PartStorageItemUI::Pool& rowPool);

    // The container shown, or null when the department has none with this view's id.
    Container* StorageContainerData() const { return _container; }
    const std::vector<PartStorageItemUI*>& Rows() const { return _partUIs; }

private:
    void InitPartItemWidgets(PartStorageItemUI::Pool& rowPool, Container& container);
    void OnPartAdded(PartStorageItemUI::Pool& rowPool, Container& container);
    void OnPartRemoved(PartStorageItemUI::Pool& rowPool, Container& container);
    void OnUpgraded(AppData::Configs::PartsShopConfig& config, Container& container);
    void AddRow(PartStorageItemUI::Pool& rowPool,
                const std::shared_ptr<AppData::Entities::VehiclePart>& part);
    void ShowCount(Container& container);

    Container* _container = nullptr;
    std::vector<PartStorageItemUI*> _partUIs;
    engine::rx::CompositeDisposable _subscriptions;
};

} // namespace App

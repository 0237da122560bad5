#pragma once

#include "game/screens/tools/ToolStorageItemUI.h"

#include "engine/core/Component.h"
#include "engine/di/Inject.h"
#include "engine/rx/CompositeDisposable.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace AppData::Configs {
class ToolRentalConfig;
}
namespace AppData::Entities {
class Tool;
}
namespace App::ToolRental {
class ToolRentalState;
}
namespace Quillaret::Common {
template <typename T>
class ItemContainer;
}
namespace engine::core {
class SceneObject;
}

namespace App {

class CountNotifyUI;
class DroppableTargetUI;

// One container of the tool storage: a row per stored tool, the "stored/capacity" counter and the
// trash can that scraps a tool dropped on it. Its tab and its rows show from the rental level that
// unlocks the container; a view whose container the rental does not have stays hidden with its tab.
class ToolStorageUI final : public engine::core::Component {
public:
    using Container = Quillaret::Common::ItemContainer<std::shared_ptr<AppData::Entities::Tool>>;

    std::int32_t ToolStorageContainerId = 0;
    engine::core::SceneObject* ContainerTab = nullptr;
    engine::core::SceneObject* ToolStorageItemContainer = nullptr;
    CountNotifyUI* ContainerCountNotifyUI = nullptr;
    DroppableTargetUI* TrashCan = nullptr;

    using InitInject = engine::di::Inject<ToolRental::ToolRentalState&, AppData::Configs::ToolRentalConfig&,
                                          ToolStorageItemUI::Pool&>;
    void Init(ToolRental::ToolRentalState& toolRentalState, AppData::Configs::ToolRentalConfig& config,
              ToolStorageItemUI::Pool& itemPool);

    // The live rows, in the container's order of arrival.
    const std::vector<ToolStorageItemUI*>& Items() const { return _storageItemUIList; }
    // The container shown; null when the rental has none with this view's id.
    Container* ShownContainer() const { return _container; }

private:
    void InitPartItemWidgets();
    void OnToolAdded();
    void OnToolRemoved();
    void OnToolShopLevelChanged(AppData::Configs::ToolRentalConfig& config);
    void AddItem(const std::shared_ptr<AppData::Entities::Tool>& tool);
    void UpdateCounter(int count);

    Container* _container = nullptr;
    ToolStorageItemUI::Pool* _itemPool = nullptr;
    std::vector<ToolStorageItemUI*> _storageItemUIList;
    engine::rx::CompositeDisposable _subscriptions;
};

} // namespace App

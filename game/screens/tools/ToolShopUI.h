#pragma once

#include "game/screens/tools/ToolShopItemUI.h"

#include "engine/core/Component.h"
#include "engine/di/Inject.h"
#include "engine/rx/CompositeDisposable.h"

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
namespace engine::core {
class SceneObject;
}
namespace engine::mediator {
class Mediator;
}
namespace engine::ui {
class Button;
}

namespace App {

class DroppableTargetUI;

// The tool shop: one draggable row per tool on offer, in the shop's order, a refresh button (locked
// until the rental is bought) and the cart that a row is dropped on to buy its tool. The rows follow
// the shop whoever changes it: the player, a refresh or the rental's manager.
class ToolShopUI final : public engine::core::Component {
public:
    engine::ui::Button* RefreshShopButton = nullptr;
    engine::core::SceneObject* ShopItemContainer = nullptr;
    DroppableTargetUI* ShoppingCart = nullptr;

    using InitInject = engine::di::Inject<engine::mediator::Mediator&, ToolRental::ToolRentalState&,
                                          AppData::Configs::ToolRentalConfig&, ToolShopItemUI::Pool&>;
    void Init(engine::mediator::Mediator& mediator, ToolRental::ToolRentalState& toolRentalState,
              AppData::Configs::ToolRentalConfig& config, ToolShopItemUI::Pool& itemPool);

    // The live rows, in the shop's order.
    const std::vector<ToolShopItemUI*>& Items() const { return _items; }
    // The row of that very tool (not of another tool of the same kind), or null.
    ToolShopItemUI* ItemOf(const AppData::Entities::Tool& tool) const;

private:
    void AddItem(const std::shared_ptr<AppData::Entities::Tool>& tool);
    void RemoveItem(const std::shared_ptr<AppData::Entities::Tool>& tool);
    void ClearItems();

    std::vector<ToolShopItemUI*> _items;
    ToolShopItemUI::Pool* _itemPool = nullptr;
    engine::mediator::Mediator* _mediator = nullptr;
    engine::rx::CompositeDisposable _subscriptions;
};

} // namespace App

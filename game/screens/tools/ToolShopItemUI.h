#pragma once

#include "game/screens/widgets/DraggableItemUI.h"

#include "engine/di/Inject.h"
#include "engine/di/MemoryPool.h"

#include <memory>
#include <string_view>

namespace AppData::Entities {
class Tool;
}
namespace App::ToolRental {
class ToolRentalState;
}
namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace App {

class IInterfaceSounds;
class ToolShopUI;

// One tool on offer in the tool shop: its grade, name, price and icon. It can be dragged onto the
// shop's cart while the tool storage has room (whatever the money: the purchase rule refuses what
// the money does not cover, and the row then just goes back to its list).
class ToolShopItemUI final : public DraggableItemUI {
public:
    class Pool : public engine::di::MemoryPool<ToolShopItemUI, std::shared_ptr<AppData::Entities::Tool>,
                                               ToolShopUI&> {
    public:
        using engine::di::MemoryPool<ToolShopItemUI, std::shared_ptr<AppData::Entities::Tool>,
                                     ToolShopUI&>::MemoryPool;
    };

    engine::ui::Image* BackgroundImage = nullptr;
    engine::ui::Image* Icon = nullptr;
    engine::ui::Text* ToolGrade = nullptr;
    engine::ui::Text* ToolName = nullptr;
    engine::ui::Text* Price = nullptr;

    using InitInject = engine::di::Inject<ToolRental::ToolRentalState&, IInterfaceSounds&>;
    void Init(ToolRental::ToolRentalState& toolRentalState, IInterfaceSounds& sounds);

    void Spawn(std::shared_ptr<AppData::Entities::Tool> tool, ToolShopUI& shop);
    // Stops a drag or a flight to the cart at once; the row then carries no tool until spawned again.
    void Despawn();
    void UpdateUI();
    void DroppedOnTarget() override;

    // None while the row waits in its pool.
    const std::shared_ptr<AppData::Entities::Tool>& Tool() const { return _tool; }

private:
    std::shared_ptr<AppData::Entities::Tool> _tool;
    ToolRental::ToolRentalState* _toolRentalState = nullptr;
    IInterfaceSounds* _soundPool = nullptr;
};

// "Good", "Better" or "Best".
std::string_view ToolGradeName(const AppData::Entities::Tool& tool);

} // namespace App

#pragma once

#include "game/screens/widgets/DraggableItemUI.h"

#include "engine/di/Inject.h"
#include "engine/di/MemoryPool.h"
#include "engine/math/Color.h"
#include "engine/rx/Subscription.h"

#include <memory>

namespace AppData::Entities {
class Tool;
}
namespace engine::ui {
class Image;
class Slider;
class Text;
} // namespace engine::ui

namespace App {

class IInterfaceSounds;
class ToolStorageUI;

// One stored tool: its grade, name, rental price, health and boost. It follows the tool's wear and
// speed, and can always be dragged onto its view's trash can to scrap the tool.
class ToolStorageItemUI final : public DraggableItemUI {
public:
    class Pool : public engine::di::MemoryPool<ToolStorageItemUI, std::shared_ptr<AppData::Entities::Tool>,
                                               ToolStorageUI&> {
    public:
        using engine::di::MemoryPool<ToolStorageItemUI, std::shared_ptr<AppData::Entities::Tool>,
                                     ToolStorageUI&>::MemoryPool;
    };

    engine::ui::Text* ToolGrade = nullptr;
    engine::ui::Text* ToolName = nullptr;
    engine::ui::Text* ToolRentalPrice = nullptr;
    engine::ui::Image* Icon = nullptr;
    engine::ui::Slider* HealthBar = nullptr;
    engine::ui::Slider* BoostBar = nullptr;

    using InitInject = engine::di::Inject<IInterfaceSounds&>;
    void Init(IInterfaceSounds& sounds);

    void Spawn(std::shared_ptr<AppData::Entities::Tool> tool, ToolStorageUI& view);
    // Stops a drag or a flight to the trash at once; the row then carries no tool until spawned again.
    void Despawn();
    void UpdateUI();
    void DroppedOnTarget() override;

    // None while the row waits in its pool.
    const std::shared_ptr<AppData::Entities::Tool>& Tool() const { return _tool; }

    // The health bar's tint by quarters of health: dark red below a half, dark orange below three
    // quarters, dark green below full, light green when full.
    static engine::math::Color HealthColor(float health);

private:
    std::shared_ptr<AppData::Entities::Tool> _tool;
    engine::rx::Subscription _toolSub;
    IInterfaceSounds* _soundPool = nullptr;
};

} // namespace App

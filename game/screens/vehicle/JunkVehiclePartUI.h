#pragma once

#include "game/world/audio/GameSoundBehavior.h"

#include "engine/core/Component.h"
#include "engine/di/Inject.h"
#include "engine/di/MemoryPool.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/Subscription.h"

#include <memory>
#include <string_view>

namespace AppData::Entities {
class JunkVehicle;
class VehiclePart;
} // namespace AppData::Entities
namespace App::PartsShop {
class PartsShopState;
}
namespace engine::ui {
class Button;
class Image;
class Slider;
class Text;
} // namespace engine::ui

namespace App {

class PartConditionUI;

// One part still on the shown vehicle: its icon, name, condition and price, and the button that
// reserves it for the player. While somebody is taking the part off, a progress bar saying who takes
// the price's place and the button is locked; the button is locked too while the parts storage has
// no room.
class JunkVehiclePartUI final : public engine::core::Component {
public:
    class Pool : public engine::di::MemoryPool<JunkVehiclePartUI, std::shared_ptr<AppData::Entities::JunkVehicle>,
                                               std::shared_ptr<AppData::Entities::VehiclePart>> {
    public:
        using engine::di::MemoryPool<JunkVehiclePartUI, std::shared_ptr<AppData::Entities::JunkVehicle>,
                                     std::shared_ptr<AppData::Entities::VehiclePart>>::MemoryPool;
    };

    static constexpr std::string_view CustomerRemoving = "Customer Removing Part";
    static constexpr std::string_view PlayerRemoving = "Player Removing Part";
    static constexpr std::string_view ManagerRemoving = "Parts Bot Removing Part";

    engine::ui::Slider* ProgressBar = nullptr;
    engine::ui::Text* ProgressBarLabel = nullptr;
    engine::ui::Button* Button = nullptr;
    PartConditionUI* Condition = nullptr;
    engine::ui::Image* Icon = nullptr;
    engine::ui::Text* PartNameText = nullptr;
    engine::ui::Text* PriceText = nullptr;

    std::shared_ptr<AppData::Entities::JunkVehicle> JunkVehicle;
    std::shared_ptr<AppData::Entities::VehiclePart> Part;

    using InitInject = engine::di::Inject<PartsShop::PartsShopState&, GameSoundBehavior::Pool&>;
    void Init(PartsShop::PartsShopState& partsShopState, GameSoundBehavior::Pool& soundPool);

    void Spawn(std::shared_ptr<AppData::Entities::JunkVehicle> vehicle,
               std::shared_ptr<AppData::Entities::VehiclePart> part);
    void Despawn();
    void UpdateVehiclePartUI();

    bool IsReserved() const { return _isReserved; }

private:
    void Reserve();
    void ReadTakenFlags();

    bool _canPickParts = false;
    bool _takenByCustomer = false;
    bool _takenByManager = false;
    bool _takenByPlayer = false;
    bool _isReserved = false;
    GameSoundBehavior::Pool* _soundPool = nullptr;
    engine::rx::Subscription _canPickSubscription;
    engine::rx::CompositeDisposable _disposable;
};

} // namespace App

#pragma once

#include "game/frame/ManageUI.h"
#include "game/rules/player/SelectJunkVehicleHandler.h"
#include "game/screens/vehicle/JunkVehiclePartUI.h"
#include "game/world/audio/GameSoundBehavior.h"

#include "engine/di/Inject.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/Subscription.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace AppData::Entities {
class JunkVehicle;
}
namespace App::Junkyard {
class JunkyardState;
}
namespace engine::core {
class RectTransform;
}
namespace engine::mediator {
class Mediator;
}
namespace engine::rx {
class MessageBus;
}
namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace App {


// The vehicle detail panel: one yard vehicle, its title and a row per part still on it, from which
// the player reserves parts. The arrows step to the vehicle on the next or previous occupied yard
// spot. It shows whatever vehicle the player picks (a tap in the yard or an arrow) and forgets it
// when closed; the vehicle on show is highlighted in the yard.
class JunkVehicleDetailUI final : public ManageUI {
public:
    engine::core::RectTransform* Container = nullptr;
    engine::ui::Text* VehicleName = nullptr;
    engine::ui::Button* Left = nullptr;
    engine::ui::Button* Right = nullptr;

    using InitInject = engine::di::Inject<engine::mediator::Mediator&, Junkyard::JunkyardState&,
                                          JunkVehiclePartUI::Pool&, GameSoundBehavior::Pool&, engine::rx::MessageBus&>;
    void Init(engine::mediator::Mediator& mediator, Junkyard::JunkyardState& junkyardState,
              JunkVehiclePartUI::Pool& partUIPool, GameSoundBehavior::Pool& soundPool, engine::rx::MessageBus& bus);

    void Show(const std::shared_ptr<AppData::Entities::JunkVehicle>& vehicle);
    using ManageUI::Show;

    const std::shared_ptr<AppData::Entities::JunkVehicle>& ShownVehicle() const { return _brixVehicle; }
    // The rows on show, in the order of the vehicle's parts.
    const std::vector<JunkVehiclePartUI*>& Rows() const { return _rowOrder; }
    JunkVehiclePartUI* RowOf(const std::string& partName) const;

    // Forward is the Left arrow, backward the Right one.
    void Browse(bool forward);

protected:
    void OnDisable() override;

private:
    void SelectNextVehicle(const std::shared_ptr<AppData::Entities::JunkVehicle>& vehicle);
    void Despawn();
    void PublishHighlight(bool on);

    std::shared_ptr<AppData::Entities::JunkVehicle> _brixVehicle;
    std::unordered_map<std::string, JunkVehiclePartUI*> _parts;
    std::vector<JunkVehiclePartUI*> _rowOrder;
    JunkVehiclePartUI::Pool* _junkVehiclePartPool = nullptr;
    engine::rx::CompositeDisposable _disposable;
    engine::rx::CompositeDisposable _sceneDisposable;
    GameSoundBehavior::Pool* _sounds = nullptr;
    Junkyard::JunkyardState* _junkyardState = nullptr;
    engine::mediator::Mediator* _mediator = nullptr;
    engine::rx::MessageBus* _bus = nullptr;
    Player::Commands::SelectJunkVehicleCommand _selectJunkVehicleCommand;
    bool _initialised = false;
};

} // namespace App

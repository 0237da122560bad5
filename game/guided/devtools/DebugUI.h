#pragma once

#include "game/world/yard/JunkVehicleBehavior.h"

#include "engine/core/Component.h"
#include "engine/di/Inject.h"
#include "engine/rx/Subscription.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace AppData::Entities {
class BarnFindJunkVehicle;
template <class TVehicle>
class JunkVehicleFactory;
} // namespace AppData::Entities
namespace App::Junkyard {
class JunkyardState;
}
namespace App::Rewards {
class RewardsState;
}
namespace App::Save {
class SaveState;
}
namespace engine::mediator {
class Mediator;
}
namespace engine::tween {
class TweenManager;
}
namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace App {

class GameQualityManager;
class GameTimeManager;
class StageState;

// The developer overlay: the frame rate and tween counts, the music layers' labels, and buttons
// that add a vehicle, money or gems, strip a yard vehicle of its parts, make the daily reward or
// offline earnings due, delete the save file and show a test toast. Built only with the developer
// tools.
class DebugUI final : public engine::core::Component {
public:
    static constexpr float AddedMoney = 50000.0f;
    static constexpr std::int32_t AddedGems = 500;

    engine::ui::Text* FPSText = nullptr;
    engine::ui::Text* Track1Text = nullptr;
    engine::ui::Text* Track2Text = nullptr;
    engine::ui::Text* Track3Text = nullptr;
    engine::ui::Text* PauseText = nullptr;
    engine::ui::Text* TutorialText = nullptr;
    engine::ui::Button* AddJunkVehicleButton = nullptr;
    engine::ui::Button* DeletePartsButton = nullptr;
    engine::ui::Button* AddMoneyButton = nullptr;
    engine::ui::Button* AddGemsButton = nullptr;
    engine::ui::Button* AddDayButton = nullptr;
    engine::ui::Button* OfflineButton = nullptr;
    engine::ui::Button* DeleteSaveButton = nullptr;
    engine::ui::Button* TestNotificationButton = nullptr;

    using BarnFindFactory = AppData::Entities::JunkVehicleFactory<AppData::Entities::BarnFindJunkVehicle>;
    using InitInject =
        engine::di::Inject<engine::mediator::Mediator&, Junkyard::JunkyardState&, StageState&, Save::SaveState&,
                           Rewards::RewardsState&, JunkVehicleBehavior::Pool&, BarnFindFactory&,
                           GameQualityManager&, GameTimeManager&, engine::tween::TweenManager&>;
    void Init(engine::mediator::Mediator& mediator, Junkyard::JunkyardState& junkyardState, StageState& stageState,
              Save::SaveState& saveState, Rewards::RewardsState& rewardsState,
              JunkVehicleBehavior::Pool& junkVehiclePool, BarnFindFactory& barnFindFactory,
              GameQualityManager& gameQualityManager, GameTimeManager& gameTimeManager,
              engine::tween::TweenManager& tweens);

    // "{layer}: {volume:P0}" on the label of a music layer.
    void OnLayerUpdated(const std::string& layerName, float volume);

    void AddJunkVehicle();
    // Takes every part off the first yard vehicle that has one to pick; returns how many it took.
    int DeleteParts();
    void AddMoney();
    void AddGems();
    void DeleteSave();
    void Toast(std::string text);

    // The strip loop: while `hasParts`, `takeFirst` (false: refused), at most `parts` times and never
    // after a refusal, so a part that stays where it is cannot keep the loop going. How many were taken.
    static int TakeParts(int parts, const std::function<bool()>& hasParts, const std::function<bool()>& takeFirst);

protected:
    void Update(const engine::core::FrameTime& time) override;

private:
    void UpdateAddVehicleButton(int freeSpots);

    engine::mediator::Mediator* _mediator = nullptr;
    Junkyard::JunkyardState* _junkyardState = nullptr;
    StageState* _stageState = nullptr;
    Save::SaveState* _saveState = nullptr;
    Rewards::RewardsState* _rewardsState = nullptr;
    JunkVehicleBehavior::Pool* _junkVehiclePool = nullptr;
    BarnFindFactory* _barnFindFactory = nullptr;
    GameQualityManager* _gameQualityManager = nullptr;
    GameTimeManager* _gameTimeManager = nullptr;
    engine::tween::TweenManager* _tweens = nullptr;
    std::map<std::string, engine::ui::Text*> musicTextDictionary;
    // What the readout shows; it is written again only when one of them changes.
    std::int32_t _shownFps = -1;
    std::string _shownQuality;
    std::size_t _shownRunning = static_cast<std::size_t>(-1);
    std::size_t _shownAllocated = static_cast<std::size_t>(-1);
    std::string _readout;
    // Last: it calls into everything above.
    engine::rx::Subscription _spotsSubscription;
};

} // namespace App

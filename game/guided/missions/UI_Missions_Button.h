#pragma once

#include "game/frame/ManageUI.h"
#include "game/world/audio/GameSoundBehavior.h"

#include "engine/di/Inject.h"
#include "engine/rx/CompositeDisposable.h"

#include <cstdint>

namespace App::Missions {
class MissionsState;
}
namespace engine::rx {
class MessageBus;
}
namespace engine::tween {
class TweenManager;
}
namespace engine::ui {
class CanvasGroup;
}

namespace App {

class CountNotifyUI;

// The heads-up missions button: opens the missions panel and carries the badge of completed out of
// available missions, which pulses whenever the completed number changes. It fades out while the
// panel is open and comes back when it closes.
class UI_Missions_Button final : public TargetItemUI {
public:
    static constexpr float FadeSeconds = 0.5f;
    static constexpr float PulseSeconds = 0.5f;
    static constexpr float PulseScale = 1.25f;
    static constexpr int Pulses = 5;

    CountNotifyUI* MissionCounter = nullptr;

    using InitInject = engine::di::Inject<Missions::MissionsState&, GameSoundBehavior::Pool&, engine::rx::MessageBus&,
                                          engine::tween::TweenManager&>;
    void Init(Missions::MissionsState& missionsState, GameSoundBehavior::Pool& sounds, engine::rx::MessageBus& bus,
              engine::tween::TweenManager& tweens);

    void UpdateMissionCounter();
    // Grows and shrinks the button count + 1 times, a second each.
    void PulseMissionCompleted(int count);

private:
    void OnToggle(bool enabled);
    void KillTweens();

    Missions::MissionsState* _missionsState = nullptr;
    GameSoundBehavior::Pool* _soundPool = nullptr;
    engine::tween::TweenManager* _tweens = nullptr;
    engine::ui::CanvasGroup* _canvasGroup = nullptr;
    engine::rx::CompositeDisposable _missionWatches;
    engine::rx::CompositeDisposable _sceneDisposables;
};

} // namespace App

/*
 * Holds the state that the loader's coroutines and its per-frame update share. Services and scene
 * objects are plain pointers that it does not own, so they must live as long as it does, while the
 * two scene operations are shared with whoever waits on them. OnDestroy ends the waits and tweens
 * that would otherwise outlast it.
 */
#pragma once

#include "game/shared/IFeatureLogger.h"

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace engine::app {
class FrameClock;
}
namespace engine::async {
class Scheduler;
}
namespace engine::core {
class SceneManager;
class SceneObject;
class SceneOperation;
} // namespace engine::core
namespace engine::tween {
class TweenManager;
}
namespace engine::ui {
class CanvasGroup;
class Slider;
} // namespace engine::ui
namespace Quillaret::Common {
class IAdsManager;
class IAppleTrackingManager;
} // namespace Quillaret::Common
namespace App::Save {
class SaveState;
}

namespace App {

class GameConfigInstaller;

// The loader scene's start-up: picks the saved stage, loads it and the UI scene behind the
// progress bar, fades the loader out and unloads it.
class MainComponent final : public engine::core::Component {
public:
    // Updates are requested from construction, but Update does nothing until Load raises _loading.
    MainComponent() { SetWantsUpdate(true); }

    // Required, as is CanvasGroup: Load and the fade use them directly. Camera may stay null.
    engine::ui::Slider* LoadingSlider = nullptr;
    engine::ui::CanvasGroup* CanvasGroup = nullptr;
    engine::core::SceneObject* Camera = nullptr;

    void Init(Quillaret::Common::IFeatureLogger& logger, Save::SaveState& saveState,
              GameConfigInstaller& config, Quillaret::Common::IAppleTrackingManager& trackingManager,
              Quillaret::Common::IAdsManager& adsManager, engine::core::SceneManager& scenes,
              engine::async::Scheduler& scheduler, engine::tween::TweenManager& tweens,
              engine::app::FrameClock& clock);

    // The stage scene chosen from the save: the saved last stage, else the first stage.
    const std::string& StageScene() const { return _stageScene; }
    float CurrentProgress() const;
    // currentProgress must be above zero, because the estimate divides by it.
    static float CalculateETA(float elapsedSeconds, float currentProgress);
    void TweenProgress(float eta);

protected:
    void Start() override;
    void Update(const engine::core::FrameTime& time) override;
    void OnDestroy() override;

private:
    engine::async::Task<void> Load();
    engine::async::Task<void> FadeMainScene();
    void UpdateLoadSpeed();
    float Elapsed() const;

    Quillaret::Common::IFeatureLogger* _logger = nullptr;
    Quillaret::Common::IAdsManager* _adsManager = nullptr;
    Quillaret::Common::IAppleTrackingManager* _trackingManager = nullptr;
    engine::core::SceneManager* _scenes = nullptr;
    engine::async::Scheduler* _scheduler = nullptr;
    engine::tween::TweenManager* _tweens = nullptr;
    engine::app::FrameClock* _clock = nullptr;
    // Init copies the scene names, so Load does not go back to the settings or the save.
    std::string _mainScene;
    std::string _stageScene;
    std::string _uiScene;
    // Null until Load requests the scene, which CurrentProgress counts as no progress.
    std::shared_ptr<engine::core::SceneOperation> _stageLoad;
    std::shared_ptr<engine::core::SceneOperation> _uiLoad;
    float LoadStartTime = 0.0f;
    // The highest progress that has already retimed the bar; it only rises once Load has reset it.
    float LastProgress = 0.0f;
    // True from the start of Load to the end of the fade.
    bool _loading = false;
    engine::async::CancellationSource _lifetime;
};

} // namespace App

/*
 * Runs the start-up as a chain of two coroutines beside a per-frame update, which meet in a few
 * shared fields. Init has to come first, because Start, Load and Update use the pointers it
 * stores. Load sets the time baseline, loads the stage and then the UI scene, and awaits
 * FadeMainScene; meanwhile Update retimes the slider whenever CurrentProgress has grown past
 * LastProgress. The chain ends by unloading the scene this component lives in.
 */
#include "game/composition/MainComponent.h"

#include "game/composition/GameConfigInstaller.h"
#include "game/model/assets/StageSO.h"
#include "game/records/SaveState.h"
#include "game/services/ads/IAdsManager.h"
#include "game/services/consent/IAppleTrackingManager.h"

#include "engine/app/FrameClock.h"
#include "engine/async/Scheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"

#include <algorithm>

namespace App {

namespace {
// The bar waits this long for the ad network before its share counts as full anyway.
constexpr float AdsWaitSeconds = 5.0f;
constexpr float FadeSeconds = 1.0f;
} // namespace

void MainComponent::Init(Quillaret::Common::IFeatureLogger& logger, Save::SaveState& saveState,
                         GameConfigInstaller& config,
                         Quillaret::Common::IAppleTrackingManager& trackingManager,
                         Quillaret::Common::IAdsManager& adsManager, engine::core::SceneManager& scenes,
                         engine::async::Scheduler& scheduler, engine::tween::TweenManager& tweens,
                         engine::app::FrameClock& clock) {
    _logger = &logger;
    _adsManager = &adsManager;
    _trackingManager = &trackingManager;
    _scenes = &scenes;
    _scheduler = &scheduler;
    _tweens = &tweens;
    _clock = &clock;
    _mainScene = config.MainScene;
    _uiScene = config.UIScene;

    const std::string& lastStage = saveState.SaveGameData().StageSettings.LastStage;
    const auto saved = std::find_if(config.Stages.begin(), config.Stages.end(),
                                    [&lastStage](const auto& stage) { return stage->Name == lastStage; });
    // The saved stage counts only if it is still in the settings and names a scene; a save that
    // names a removed stage opens the first one. Stages must therefore hold at least one entry.
    _stageScene = saved != config.Stages.end() && !(*saved)->Scene.empty() ? (*saved)->Scene
                                                                           : config.Stages.front()->Scene;
}

void MainComponent::Start() {
    _trackingManager->TrackingAuthorization();
    _adsManager->InitAds();
    _scheduler->Spawn(Load());
}

void MainComponent::OnDestroy() {
    // The loader unloads its own scene at the end of the start-up; nothing may wait on it after that.
    _lifetime.Cancel();
    // Null if Init never ran. The tweens write through plain pointers to the slider and the group,
    // so they must stop before those objects go.
    if (_tweens != nullptr) {
        _tweens->Kill(LoadingSlider);
        _tweens->Kill(CanvasGroup);
    }
}

float MainComponent::Elapsed() const {
    return static_cast<float>(_clock->RealTimeSinceStartup()) - LoadStartTime;
}

float MainComponent::CurrentProgress() const {
    const float elapsed = Elapsed();
    float ads = 1.0f;
    // The ad share grows with time alone until the network reports ready. After 2 seconds it is 2
    // / 5 = 0.4, and from 5 seconds on it is 1 whatever the network does.
    if (elapsed < AdsWaitSeconds && !_adsManager->Initialized()) {
        ads = elapsed / AdsWaitSeconds;
    }
    // A load not yet requested counts as 0. With the ad share at 0.4, the stage half loaded and no
    // UI load, the sum is 0.9 and the progress 0.3.
    const float sum =
        ads + (_stageLoad ? _stageLoad->Progress() : 0.0f) + (_uiLoad ? _uiLoad->Progress() : 0.0f);
    return sum > 0.0f ? std::clamp(sum / 3.0f, 0.0f, 1.0f) : 0.0f;
}

float MainComponent::CalculateETA(float elapsedSeconds, float currentProgress) {
    // Assumes the average speed so far holds: 2 seconds for 0.3 gives 2 / 0.3 - 2, about 4.7
    // seconds to go.
    return elapsedSeconds / currentProgress - elapsedSeconds;
}

void MainComponent::TweenProgress(float eta) {
    // The old tween is killed first so that two never pull at the slider. The new one starts from
    // the value shown, so the bar changes speed without jumping.
    _tweens->Kill(LoadingSlider);
    engine::ui::Slider* slider = LoadingSlider;
    _tweens->Value(slider->Value(), 1.0f, eta, [slider](float value) { slider->SetValue(value); })
        .SetTarget(slider);
}

void MainComponent::Update(const engine::core::FrameTime&) {
    if (_loading) {
        UpdateLoadSpeed();
    }
}

void MainComponent::UpdateLoadSpeed() {
    const float progress = CurrentProgress();
    const float elapsed = Elapsed();
    // Retiming only on growth keeps the running tween alive through stalled frames. It also
    // guarantees a progress above zero for the division in CalculateETA, since LastProgress starts
    // at 0.
    if (progress > LastProgress && elapsed > 0.0f) {
        TweenProgress(CalculateETA(elapsed, progress));
        LastProgress = progress;
    }
}

engine::async::Task<void> MainComponent::Load() {
    const auto token = _lifetime.Token();
    LoadingSlider->SetValue(0.0f);
    LastProgress = 0.0f;
    LoadStartTime = static_cast<float>(_clock->RealTimeSinceStartup());
    // Raised after the baseline is reset, because UpdateLoadSpeed reads the start time and the
    // last progress as soon as this is set.
    _loading = true;

    _stageLoad = _scenes->LoadScene(_stageScene, engine::core::LoadSceneMode::Additive);
    // The frame keeps the operations alive and the predicates only point to them: g++ 12 destroys a
    // shared_ptr captured by a temporary lambda in a co_await twice.
    const auto stageLoad = _stageLoad;
    const engine::core::SceneOperation* stageOperation = stageLoad.get();
    co_await _scheduler->WaitUntil([stageOperation] { return stageOperation->IsDone(); }, token);
    // A failed load ends the chain: the UI scene is not requested, and the loader with its camera
    // stays up.
    if (stageLoad->Failed()) {
        _logger->Error("unable to load the stage scene " + _stageScene + ": " + stageLoad->Error());
        co_return;
    }
    if (Camera != nullptr) {
        Camera->Destroy();
    }

    _uiLoad = _scenes->LoadScene(_uiScene, engine::core::LoadSceneMode::Additive);
    const auto uiLoad = _uiLoad;
    const engine::core::SceneOperation* uiOperation = uiLoad.get();
    co_await _scheduler->WaitUntil([uiOperation] { return uiOperation->IsDone(); }, token);
    if (uiLoad->Failed()) {
        _logger->Error("unable to load the UI scene " + _uiScene + ": " + uiLoad->Error());
        co_return;
    }
    co_await FadeMainScene();
}

engine::async::Task<void> MainComponent::FadeMainScene() {
    const auto token = _lifetime.Token();
    engine::ui::CanvasGroup* group = CanvasGroup;
    _tweens
        ->Alpha(
            group, [group] { return group->Alpha(); }, [group](float alpha) { group->SetAlpha(alpha); }, 0.0f,
            FadeSeconds)
        .SetEase(engine::tween::Ease::OutSine);
    engine::tween::TweenManager* tweens = _tweens;
    co_await _scheduler->WaitUntil([tweens, group] { return !tweens->IsTweening(group); }, token);
    // Until the unload finishes, Update may still run; with the flag down it cannot start a new
    // slider tween after the kill below.
    _loading = false;
    _tweens->Kill(LoadingSlider);
    auto* scheduler = _scheduler;
    const auto unload = _scenes->UnloadScene(_mainScene);
    // The unload destroys this component: only locals are used from here on.
    const engine::core::SceneOperation* operation = unload.get();
    // Waits without the token, since the unload leads to OnDestroy, which cancels it.
    co_await scheduler->WaitUntil([operation] { return operation->IsDone(); });
}

} // namespace App

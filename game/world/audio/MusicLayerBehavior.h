#pragma once

#include "game/world/audio/AudioLayerBP.h"

#include "engine/core/Component.h"
#include "engine/di/Inject.h"
#include "engine/di/MemoryPool.h"
#include "engine/rx/Subscription.h"

#include <cstdint>
#include <string>

namespace engine::audio {
class AudioSource;
class AudioSystem;
} // namespace engine::audio
namespace engine::tween {
class TweenManager;
}

namespace App::Tutorial {
class TutorialState;
}

namespace App {

class SettingsState;
namespace Upgrades {
class UpgradeState;
}

// One layer of the stage music. Its volume follows a rule of its type: game layers rise with the
// stage's progress and make way for the options screen, the pause layer plays while the options
// screen is open, the tutorial layer while the tutorial runs. Volume changes fade on the manual
// tween channel, in simulated time.
class MusicLayerBehavior final : public engine::core::Component {
public:
    class Pool : public engine::di::MemoryPool<MusicLayerBehavior, const AudioLayerBP&> {
    public:
        using engine::di::MemoryPool<MusicLayerBehavior, const AudioLayerBP&>::MemoryPool;
    };

    using InitInject = engine::di::Inject<SettingsState&, Upgrades::UpgradeState&, engine::audio::AudioSystem&,
                                          engine::tween::TweenManager&, Tutorial::TutorialState*>;
    // Uses the object's audio source, adding one when the object has none. The tutorial state, when
    // the stage has one, drives the Tutorial flag.
    void Init(SettingsState& settingsState, Upgrades::UpgradeState& upgradeState,
              engine::audio::AudioSystem& audio, engine::tween::TweenManager& tweens,
              Tutorial::TutorialState* tutorialState = nullptr);
    ~MusicLayerBehavior() override;

    void Spawn(const AudioLayerBP& layer);
    void Despawn();

    // Game layers: start with the other game layers 2 s from now on the audio clock.
    void SchedulePlay();
    void Sync(std::int64_t samples);
    std::int64_t TimeSamples() const;

    App::MusicType MusicType = App::MusicType::GameLayer;
    float GameProgressOffsetEnd = 0.0f;
    float GameProgressOffsetStart = 0.0f;
    float MaxVolume = 0.0f;
    float MinVolume = 0.0f;
    std::string Name;
    bool UsingOffset = false;
    float GameProgress = 0.0f;
    bool Paused = false;
    bool Tutorial = false;

    engine::audio::AudioSource& Source() const { return *_audioSource; }
    // The volume the layer is fading to.
    float TargetVolume() const { return _volume; }
    // What the layer's rule gives for its current inputs.
    float CalculateVolume() const;

private:
    void LayerUpdate();
    float GameRule() const;
    float PauseRule() const;
    float TutorialRule() const;

    const engine::audio::AudioClip* _audioClip = nullptr;
    engine::audio::AudioSource* _audioSource = nullptr;
    float (MusicLayerBehavior::*_calculateVolume)() const = &MusicLayerBehavior::GameRule;
    float _time = 0.0f;
    float _volume = 0.0f;
    SettingsState* _settingsState = nullptr;
    Upgrades::UpgradeState* _upgradeState = nullptr;
    Tutorial::TutorialState* _tutorialState = nullptr;
    engine::audio::AudioSystem* _audio = nullptr;
    engine::tween::TweenManager* _tweens = nullptr;
    engine::rx::Subscription _pausedSubscription;
    engine::rx::Subscription _progressSubscription;
    engine::rx::Subscription _tutorialSubscription;
};

} // namespace App

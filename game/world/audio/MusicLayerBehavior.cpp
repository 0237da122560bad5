#include "game/world/audio/MusicLayerBehavior.h"

#include "game/frame/SettingsState.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/rules/tutorial/TutorialState.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace App {

namespace {

// clamp(x, a, b) that stays defined when a > b (the lower bound wins, as a max-then-min does).
float Clamp(float x, float a, float b) {
    return std::max(std::min(x, b), a);
}

// Music starts this far ahead so every game layer is scheduled before the first one sounds.
constexpr double ScheduleLead = 2.0;

} // namespace

void MusicLayerBehavior::Init(SettingsState& settingsState, Upgrades::UpgradeState& upgradeState,
                              engine::audio::AudioSystem& audio, engine::tween::TweenManager& tweens,
                              Tutorial::TutorialState* tutorialState) {
    _settingsState = &settingsState;
    _tutorialState = tutorialState;
    _upgradeState = &upgradeState;
    _audio = &audio;
    _tweens = &tweens;
    _audioSource = GetComponent<engine::audio::AudioSource>();
    if (_audioSource == nullptr) {
        _audioSource = &Object().AddComponent<engine::audio::AudioSource>(audio);
    }
}

MusicLayerBehavior::~MusicLayerBehavior() {
    // A fade still running would write into this layer's source after the scene has gone.
    if (_tweens != nullptr) {
        _tweens->Kill(this);
    }
}

void MusicLayerBehavior::Spawn(const AudioLayerBP& layer) {
    MusicType = layer.MusicType;
    Name = layer.Name;
    UsingOffset = layer.UsingOffset;
    GameProgressOffsetStart = layer.GameProgressOffsetStart;
    GameProgressOffsetEnd = layer.GameProgressOffsetEnd;
    MaxVolume = layer.MaxVolume;
    MinVolume = layer.MinVolume;
    Object().SetName(layer.Name);

    switch (MusicType) {
    case App::MusicType::GameLayer:
        _calculateVolume = &MusicLayerBehavior::GameRule;
        break;
    case App::MusicType::Pause:
        _calculateVolume = &MusicLayerBehavior::PauseRule;
        break;
    case App::MusicType::Tutorial:
        _calculateVolume = &MusicLayerBehavior::TutorialRule;
        break;
    }

    _audioClip = layer.AudioClip;
    engine::audio::AudioSource& source = *_audioSource;
    source.SetLoop(layer.Loop);
    source.SetClip(_audioClip);
    _volume = CalculateVolume();
    _time = layer.Time;
    source.SetVolume(0.0f);
    source.BypassEffects = true;
    source.BypassListenerEffects = true;
    source.BypassReverbZones = true;
    source.SpatialBlend = 0.0f;
    source.Priority = 0;
    source.Spatialize = false;
    source.ReverbZoneMix = 0.0f;
    source.PlayOnAwake = false;
    source.SetEnabled(_settingsState->MusicEnabled.Value());

    // Active before the inputs arrive, so a pause layer spawned while the options screen is open
    // (the music switch lives there) starts at once.
    Object().SetActive(true);
    _pausedSubscription = _settingsState->Settings.Subscribe([this](const bool& open) {
        Paused = open;
        LayerUpdate();
    });
    _progressSubscription = _upgradeState->StageProgressRx.Subscribe([this](const float& progress) {
        GameProgress = progress;
        LayerUpdate();
    });
    // The tutorial layer plays, and the game layers make way, while the stage's tutorial runs.
    if (_tutorialState != nullptr) {
        _tutorialSubscription = _tutorialState->TutorialEnabled.Subscribe([this](bool running) {
            Tutorial = running;
            LayerUpdate();
        });
    }
}

void MusicLayerBehavior::Despawn() {
    _pausedSubscription.Dispose();
    _progressSubscription.Dispose();
    _tutorialSubscription.Dispose();
    _tweens->Kill(this);
    _audioSource->SetEnabled(false);
    Object().SetActive(false);
}

void MusicLayerBehavior::SchedulePlay() {
    if (!_settingsState->MusicEnabled.Value()) {
        return;
    }
    _volume = CalculateVolume();
    _tweens->Kill(this);
    _audioSource->SetVolume(_volume);
    _audioSource->PlayScheduled(_audio->Time() + ScheduleLead);
}

void MusicLayerBehavior::Sync(std::int64_t samples) {
    _audioSource->SetTimeSamples(samples);
}

std::int64_t MusicLayerBehavior::TimeSamples() const {
    return _audioSource->TimeSamples();
}

float MusicLayerBehavior::CalculateVolume() const {
    return (this->*_calculateVolume)();
}

void MusicLayerBehavior::LayerUpdate() {
    _tweens->Kill(this);
    _volume = CalculateVolume();
    engine::audio::AudioSource* source = _audioSource;
    if (_time > 0.0f) {
        _tweens
            ->Volume(
                this, [source] { return source->Volume(); }, [source](float v) { source->SetVolume(v); },
                _volume, _time)
            .SetEase(engine::tween::Ease::Linear)
            .SetUpdate(true);
    } else {
        source->SetVolume(_volume);
    }

    // Game layers run from their scheduled start; only their volume moves.
    if (MusicType == App::MusicType::GameLayer || !IsActiveAndEnabled() || !source->IsActiveAndEnabled()) {
        return;
    }
    if (!source->IsPlaying() && _volume > MinVolume) {
        source->Play();
    } else if (source->IsPlaying() && _volume <= MinVolume) {
        source->Pause();
    }
}

float MusicLayerBehavior::GameRule() const {
    if (Tutorial || Paused) {
        return MinVolume;
    }
    if (!UsingOffset) {
        return Clamp(MaxVolume, MinVolume, MaxVolume);
    }
    const float d = GameProgress - GameProgressOffsetStart;
    if (!(d > 0.0f)) {
        return MinVolume;
    }
    const float span = GameProgressOffsetEnd - GameProgressOffsetStart;
    // Equal offsets make the layer a step: full as soon as the progress passes them.
    if (!(span > 0.0f)) {
        return MaxVolume;
    }
    return Clamp(d / span, MinVolume, MaxVolume);
}

float MusicLayerBehavior::PauseRule() const {
    return Paused ? MaxVolume : MinVolume;
}

float MusicLayerBehavior::TutorialRule() const {
    return Tutorial ? MaxVolume : MinVolume;
}

} // namespace App

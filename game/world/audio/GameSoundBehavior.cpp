/*
 * Runs one reusable sound through its life in the pool: Init creates the audio source once, Spawn
 * resets it for a type, the setters adjust it, Play starts it and Despawn clears it for the next
 * use. Spawn overwrites the source settings, so the setters have to come after it. Update watches
 * for the end of a started one-shot, fires its completion callback and returns it to the pool.
 * Switching sound off sets the volume to zero without stopping the source.
 */
#include "game/world/audio/GameSoundBehavior.h"

#include "game/frame/SettingsState.h"
#include "game/world/audio/GameSoundLimit.h"
#include "game/world/audio/IGameAssetsBP.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace App {

void GameSoundBehavior::Init(IGameAssetsBP& gameAssetsBP, SettingsState& settingsState, Pool& gameSoundPool,
                             engine::audio::AudioSystem& audio, GameSoundLimit& soundLimit) {
    _gameAssetsBP = &gameAssetsBP;
    _gameSoundPool = &gameSoundPool;
    _soundLimit = &soundLimit;
    _audioSource = &Object().AddComponent<engine::audio::AudioSource>(audio);
    _delay = 0.0f;
    _hasPlayed = false;
    _volume = 1.0f;
    SetWantsUpdate(true);
    // Subscribed after the source is created, because the handler writes to it.
    _soundEnabledSubscription =
        settingsState.SoundEnabled.Subscribe([this](const bool& enabled) { OnSoundEnabled(enabled); });
}

void GameSoundBehavior::Spawn(GameSoundType type, glm::vec3 position) {
    // The object is reused, so a refusal from an earlier spawn must not carry over.
    _inert = false;
    // A refused sound goes straight back to the pool, but the caller can still chain setters and
    // Play on it; the inert flag turns Play and the callback setters into no-ops.
    if (!_soundLimit->TryAccept(type)) {
        _inert = true;
        _gameSoundPool->Despawn(*this);
        return;
    }
    _hasPlayed = false;
    _delay = 0.0f;
    // Full volume unless the caller says otherwise, so muting and unmuting restores what is heard.
    _volume = 1.0f;

    GetTransform().SetPosition(position);
    engine::audio::AudioSource& source = *_audioSource;
    source.SetClip(_gameAssetsBP->GetSoundClip(type));
    source.SetVolume(_soundEnabled ? 1.0f : 0.0f);
    source.Rolloff = engine::audio::RolloffMode::Linear;
    source.MinDistance = 1.0f;
    source.MaxDistance = 100.0f;
    source.DopplerLevel = 0.0f;
    source.PlayOnAwake = false;
    source.SetLoop(false);
    source.ReverbZoneMix = 0.0f;
    source.SpatialBlend = 1.0f;
    Object().SetActive(true);
}

void GameSoundBehavior::Despawn() {
    _audioSource->Stop();
    // Callbacks are dropped so that they, and whatever they captured, do not reach the next user
    // of this object.
    _onStart = nullptr;
    _onCompleted = nullptr;
    _audioSource->SetClip(nullptr);
    _audioSource->SetVolume(0.0f);
    Object().SetActive(false);
}

GameSoundBehavior& GameSoundBehavior::SetDelay(float delay) {
    _delay = delay;
    return *this;
}

GameSoundBehavior& GameSoundBehavior::Set3D(float spatial) {
    _audioSource->SpatialBlend = spatial;
    return *this;
}

GameSoundBehavior& GameSoundBehavior::SetReverb(float reverb) {
    _audioSource->ReverbZoneMix = reverb;
    return *this;
}

GameSoundBehavior& GameSoundBehavior::SetLoop(bool loop) {
    if (!_inert) {
        _audioSource->SetLoop(loop);
    }
    return *this;
}

GameSoundBehavior& GameSoundBehavior::SetVolume(float volume) {
    // Remembered even while muted: SetVolume(0.4) with sound off leaves the source at 0, and
    // OnSoundEnabled(true) then raises it to 0.4.
    _volume = volume;
    if (!_inert) {
        _audioSource->SetVolume(_soundEnabled ? volume : 0.0f);
    }
    return *this;
}

GameSoundBehavior& GameSoundBehavior::SetOnCompleted(std::function<void()> onComplete) {
    if (!_inert) {
        _onCompleted = std::move(onComplete);
    }
    return *this;
}

GameSoundBehavior& GameSoundBehavior::SetOnStart(std::function<void()> onStart) {
    if (!_inert) {
        _onStart = std::move(onStart);
    }
    return *this;
}

GameSoundBehavior& GameSoundBehavior::Play() {
    if (_inert || InPool()) {
        return *this;
    }
    // When muted, nothing starts but the sound still counts as played and the start callback still
    // runs. Once sound is back, a loop is started by OnSoundEnabled, while a one-shot is found
    // idle by Update, completed and returned unheard.
    if (_soundEnabled) {
        _audioSource->PlayDelayed(_delay);
    }
    _hasPlayed = true;
    if (_onStart) {
        // Moved out before the call, so it fires once and stays valid if the callback despawns
        // this sound or sets a new start callback.
        auto onStart = std::move(_onStart);
        _onStart = nullptr;
        onStart();
    }
    return *this;
}

float GameSoundBehavior::SoundLength() const {
    const engine::audio::AudioClip* clip = _audioSource != nullptr ? _audioSource->Clip() : nullptr;
    return clip != nullptr ? clip->Length() : 0.0f;
}

void GameSoundBehavior::Update(const engine::core::FrameTime&) {
    // While sound is off nothing is completed or returned; that waits until it is switched on
    // again.
    if (!_soundEnabled || !_hasPlayed || _audioSource->IsPlaying() || InPool()) {
        return;
    }
    // A looping sound belongs to its owner until the owner gives it back.
    if (_audioSource->Loop()) {
        return;
    }
    if (_onCompleted) {
        auto onCompleted = std::move(_onCompleted);
        _onCompleted = nullptr;
        onCompleted();
    }
    // The completion callback may already have given the sound back, and it must not be returned
    // twice.
    if (!InPool()) {
        _gameSoundPool->Despawn(*this);
    }
}

void GameSoundBehavior::OnSoundEnabled(bool enabled) {
    _soundEnabled = enabled;
    _audioSource->SetVolume(enabled ? _volume : 0.0f);
    // A machine's loop that was asked for while muted starts once the sound is back.
    if (enabled && _hasPlayed && !InPool() && _audioSource->Loop() && !_audioSource->IsPlaying()) {
        // Starts at once; the delay given to SetDelay applies to Play alone.
        _audioSource->Play();
    }
}

bool GameSoundBehavior::InPool() const {
    // Before Init there is no pool, and that counts as being in it, so Play does nothing.
    return _gameSoundPool == nullptr || !_gameSoundPool->IsActive(*this);
}

GameSoundBehavior& GameSoundBehavior::Pool::Spawn(GameSoundType type) {
    // Spawn sets the spatial blend to 1, so Set3D(0) has to follow it.
    return Spawn(type, glm::vec3(0.0f)).Set3D(0.0f).SetVolume(1.0f);
}

void GameSoundBehavior::Pool::PlayInterfaceSound(GameSoundType type, float volume) {
    Spawn(type).SetVolume(volume).Play();
}

} // namespace App

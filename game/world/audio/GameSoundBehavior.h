#pragma once

#include "game/frame/GameSoundType.h"
#include "game/frame/IInterfaceSounds.h"

#include "engine/core/Component.h"
#include "engine/di/Inject.h"
#include "engine/di/MemoryPool.h"
#include "engine/rx/Subscription.h"

#include <functional>
#include <glm/vec3.hpp>

namespace engine::audio {
class AudioSource;
class AudioSystem;
} // namespace engine::audio

namespace App {

class IGameAssetsBP;
class GameSoundLimit;
class SettingsState;

// A pooled one-shot (or looping) sound. Callers spawn one for a type, set it up with the fluent
// setters and play it; a one-shot returns itself to its pool once it has finished. A looping sound
// never finishes: its owner gives it back.
class GameSoundBehavior final : public engine::core::Component {
public:
    class Pool;

    using InitInject = engine::di::Inject<IGameAssetsBP&, SettingsState&, Pool&, engine::audio::AudioSystem&,
                                          GameSoundLimit&>;
    void Init(IGameAssetsBP& gameAssetsBP, SettingsState& settingsState, Pool& gameSoundPool,
              engine::audio::AudioSystem& audio, GameSoundLimit& soundLimit);

    void Spawn(GameSoundType type, glm::vec3 position);
    void Despawn();

    GameSoundBehavior& SetDelay(float delay);
    GameSoundBehavior& Set3D(float spatial);
    GameSoundBehavior& SetReverb(float reverb);
    GameSoundBehavior& SetLoop(bool loop);
    GameSoundBehavior& SetVolume(float volume);
    GameSoundBehavior& SetOnCompleted(std::function<void()> onComplete);
    GameSoundBehavior& SetOnStart(std::function<void()> onStart);
    GameSoundBehavior& Play();

    // The current clip's length in seconds; 0 without a clip.
    float SoundLength() const;

    engine::audio::AudioSource* Source() const { return _audioSource; }
    bool HasPlayed() const { return _hasPlayed; }

protected:
    void Update(const engine::core::FrameTime& frame) override;

private:
    void OnSoundEnabled(bool enabled);
    bool InPool() const;

    engine::audio::AudioSource* _audioSource = nullptr;
    float _delay = 0.0f;
    float _volume = 1.0f;
    bool _hasPlayed = false;
    // A spawn the throttle refused: the caller still holds it, but it must not sound or return again.
    bool _inert = false;
    std::function<void()> _onStart;
    std::function<void()> _onCompleted;
    bool _soundEnabled = true;
    IGameAssetsBP* _gameAssetsBP = nullptr;
    Pool* _gameSoundPool = nullptr;
    GameSoundLimit* _soundLimit = nullptr;
    engine::rx::Subscription _soundEnabledSubscription;
};

class GameSoundBehavior::Pool : public engine::di::MemoryPool<GameSoundBehavior, GameSoundType, glm::vec3>,
                                public IInterfaceSounds {
public:
    using Base = engine::di::MemoryPool<GameSoundBehavior, GameSoundType, glm::vec3>;
    using Base::Base;
    using Base::Spawn;

    // A 2D sound at full volume.
    GameSoundBehavior& Spawn(GameSoundType type);
    // A 2D sound at that volume, played at once.
    void PlayInterfaceSound(GameSoundType type, float volume) override;
};

} // namespace App

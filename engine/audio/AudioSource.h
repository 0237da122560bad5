#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace engine::audio {

class AudioSystem;
struct AudioClip;

enum class RolloffMode : std::uint8_t { Logarithmic, Linear };

// A sound emitter on a scene object. It plays only while enabled on an active object; disabling it
// stops it. "Playing" is true from the start request on, including a delay or a scheduled start
// still ahead, until a clip that does not loop has run to its end.
class AudioSource : public core::Component {
public:
    explicit AudioSource(AudioSystem& system);
    ~AudioSource() override;

    const AudioClip* Clip() const { return _clip; }
    // Changing the clip stops the source.
    void SetClip(const AudioClip* clip);

    float Volume() const { return _volume; }
    void SetVolume(float volume); // clamped to 0..1
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);

    // Properties a device mixer reads; the silent backend only keeps them.
    float SpatialBlend = 0.0f; // 0 = 2D, 1 = fully 3D
    RolloffMode Rolloff = RolloffMode::Logarithmic;
    float MinDistance = 1.0f;
    float MaxDistance = 500.0f;
    float DopplerLevel = 1.0f;
    // Starts the clip whenever the source becomes enabled on an active object; off unless asked for.
    bool PlayOnAwake = false;
    float ReverbZoneMix = 1.0f;
    bool BypassEffects = false;
    bool BypassListenerEffects = false;
    bool BypassReverbZones = false;
    int Priority = 128; // 0 is the highest
    bool Spatialize = false;

    void Play();
    void PlayDelayed(float seconds);
    // Starts at that time of the audio clock (now when it has passed).
    void PlayScheduled(double audioTime);
    void Pause();
    void UnPause();
    void Stop();

    bool IsPlaying() const;
    // The playback position in frames of the clip.
    std::int64_t TimeSamples() const;
    void SetTimeSamples(std::int64_t samples);
    // The playback position in seconds.
    float Time() const;

    // The clip position heard at a tick of the audio clock, for a mixer filling the stretch of time
    // that has just passed: whole frames and the fraction to the next one. False while silent then
    // (not playing, not started yet, or past the end of a clip that does not loop). The source's
    // state now is taken to have held over that stretch.
    bool PositionAt(std::int64_t ticks, std::int64_t& frame, double& fraction) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State : std::uint8_t { Stopped, Playing, Paused };

    void StartAt(std::int64_t ticks);
    // Frames played since the start, without wrapping; 0 before the start.
    std::int64_t FramesSinceStart() const;

    AudioSystem& _system;
    const AudioClip* _clip = nullptr;
    float _volume = 1.0f;
    bool _loop = false;
    State _state = State::Stopped;
    std::int64_t _startTicks = 0;  // when _startSample plays
    std::int64_t _startSample = 0; // the position to play from (also kept while stopped or paused)
};

} // namespace engine::audio

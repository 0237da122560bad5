/*
 * Works out playback from the audio clock instead of counting frames: a playing source is a start
 * tick and the frame heard at that tick, and position and end are derived from the pair when
 * asked. The play calls meet in StartAt, while pausing, seeking and loop changes rewrite the pair
 * so the sound carries on from the right frame. A clip that runs out leaves _state at Playing,
 * because the queries write nothing; IsPlaying is what tells the difference.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

AudioSource::AudioSource(AudioSystem& system)
    : _system(system) {
    _system.Register(*this);
}

AudioSource::~AudioSource() {
    _system.Unregister(*this);
}

void AudioSource::SetClip(const AudioClip* clip) {
    if (clip != _clip) {
        Stop();
        _clip = clip;
    }
}

void AudioSource::SetVolume(float volume) {
    // std::clamp would let NaN through, since every comparison with it is false.
    _volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetLoop(bool loop) {
    if (loop == _loop) {
        return;
    }
    // Keep the position where it is heard now; a finished clip stays finished.
    const bool wasPlaying = _state == State::Playing && IsPlaying();
    // Read before _loop changes, because the wrap depends on it. With 1000 samples and 2500 frames
    // played the loop is at 500; without a new start pair, clearing the loop would see 2500 and
    // count the clip as ended.
    const std::int64_t position = TimeSamples();
    _loop = loop;
    if (wasPlaying && _system.Clock().Ticks() >= _startTicks) {
        _startTicks = _system.Clock().Ticks();
        _startSample = position;
    }
}

void AudioSource::Play() {
    StartAt(_system.Clock().Ticks());
}

void AudioSource::PlayDelayed(float seconds) {
    StartAt(_system.Clock().Ticks() + AudioClock::ToTicks(std::max(0.0f, seconds)));
}

void AudioSource::PlayScheduled(double audioTime) {
    StartAt(std::max(_system.Clock().Ticks(), AudioClock::ToTicks(audioTime)));
}

void AudioSource::StartAt(std::int64_t ticks) {
    if (_clip == nullptr || _clip->Samples == 0 || !IsActiveAndEnabled()) {
        return;
    }
    // A new start plays from the beginning unless a position was set while stopped.
    if (_state != State::Stopped) {
        // Paused counts here too, so Play on a paused source starts over where UnPause would
        // resume.
        _startSample = 0;
    }
    _state = State::Playing;
    _startTicks = ticks;
    _system.Record(*this, ticks);
}

void AudioSource::Pause() {
    if (_state != State::Playing) {
        return;
    }
    // The clip ran out while _state still said Playing; stopping it keeps a later UnPause from
    // reviving it.
    if (!IsPlaying()) {
        Stop();
        return;
    }
    // Taken while _state is still Playing, since TimeSamples otherwise returns the old
    // _startSample.
    _startSample = TimeSamples();
    _state = State::Paused;
}

void AudioSource::UnPause() {
    if (_state != State::Paused) {
        return;
    }
    _state = State::Playing;
    _startTicks = _system.Clock().Ticks();
}

void AudioSource::Stop() {
    _state = State::Stopped;
    _startSample = 0;
}

std::int64_t AudioSource::FramesSinceStart() const {
    const std::int64_t elapsed = _system.Clock().Ticks() - _startTicks;
    if (elapsed <= 0 || _clip == nullptr) {
        return 0;
    }
    // Exact, and without overflow however long the source has played.
    const std::int64_t rate = _clip->Frequency;
    // Whole seconds and the rest are scaled apart, which keeps the products small: 2.5 seconds at
    // 48000 give 96000 + 24000 = 120000 frames.
    return (elapsed / AudioClock::TicksPerSecond) * rate +
           (elapsed % AudioClock::TicksPerSecond) * rate / AudioClock::TicksPerSecond;
}

bool AudioSource::IsPlaying() const {
    if (_state != State::Playing || _clip == nullptr) {
        return false;
    }
    return _loop || _startSample + FramesSinceStart() < _clip->Samples;
}

std::int64_t AudioSource::TimeSamples() const {
    if (_clip == nullptr || _clip->Samples == 0) {
        return 0;
    }
    if (_state != State::Playing) {
        return _startSample;
    }
    const std::int64_t position = _startSample + FramesSinceStart();
    if (_loop) {
        return position % _clip->Samples;
    }
    // A clip that has run out is back at its start, as after a stop.
    return position < _clip->Samples ? position : 0;
}

void AudioSource::SetTimeSamples(std::int64_t samples) {
    if (_clip == nullptr || _clip->Samples == 0) {
        return;
    }
    const std::int64_t position = std::clamp<std::int64_t>(samples, 0, _clip->Samples - 1);
    // With the start still ahead, only the frame changes and the start tick stands. Once running,
    // the start moves to now, or the frames already played would be added to the new position.
    if (_state == State::Playing && _system.Clock().Ticks() > _startTicks) {
        if (!IsPlaying()) {
            return;
        }
        _startTicks = _system.Clock().Ticks();
    }
    _startSample = position;
}

float AudioSource::Time() const {
    return _clip != nullptr && _clip->Frequency > 0
               ? static_cast<float>(static_cast<double>(TimeSamples()) / _clip->Frequency)
               : 0.0f;
}

bool AudioSource::PositionAt(std::int64_t ticks, std::int64_t& frame, double& fraction) const {
    if (_state != State::Playing || _clip == nullptr || _clip->Samples == 0 || ticks < _startTicks) {
        return false;
    }
    const std::int64_t elapsed = ticks - _startTicks;
    const std::int64_t rate = _clip->Frequency;
    const std::int64_t rest = (elapsed % AudioClock::TicksPerSecond) * rate;
    std::int64_t position =
        _startSample + (elapsed / AudioClock::TicksPerSecond) * rate + rest / AudioClock::TicksPerSecond;
    fraction = static_cast<double>(rest % AudioClock::TicksPerSecond) / AudioClock::TicksPerSecond;
    if (_loop) {
        position %= _clip->Samples;
    } else if (position >= _clip->Samples) {
        // fraction is already written here but frame is not, so both count only when the result is
        // true.
        return false;
    }
    frame = position;
    return true;
}

void AudioSource::OnEnable() {
    if (PlayOnAwake && _clip != nullptr) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

} // namespace engine::audio

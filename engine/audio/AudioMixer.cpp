#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClock.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"

#include <algorithm>

namespace engine::audio {

AudioMixer::AudioMixer(const AudioSystem& system, int rate)
    : _system(system)
    , _rate(rate) {}

std::span<const std::int16_t> AudioMixer::MixToClock() {
    const std::int64_t ticks = _system.Clock().Ticks();
    // Whole frames only: the rest of a frame waits for the next mix.
    const std::int64_t target = ticks / AudioClock::TicksPerSecond * _rate +
                                ticks % AudioClock::TicksPerSecond * _rate / AudioClock::TicksPerSecond;
    const auto count = static_cast<std::size_t>(std::max<std::int64_t>(0, target - _mixed));
    _sum.assign(count * Channels, 0);
    for (const AudioSource* source : _system.Sources()) {
        const AudioClip* clip = source->Clip();
        if (clip == nullptr || clip->Channels == 0 || source->Volume() <= 0.0f) {
            continue;
        }
        const float volume = source->Volume();
        const int channels = clip->Channels;
        for (std::size_t i = 0; i < count; ++i) {
            const std::int64_t frameTicks =
                (_mixed + static_cast<std::int64_t>(i)) * (AudioClock::TicksPerSecond / _rate);
            std::int64_t frame = 0;
            double fraction = 0.0;
            if (!source->PositionAt(frameTicks, frame, fraction)) {
                continue;
            }
            const std::int64_t next = frame + 1 < clip->Samples ? frame + 1 : (source->Loop() ? 0 : frame);
            for (int side = 0; side < Channels; ++side) {
                const int channel = std::min(side, channels - 1);
                const float a = clip->Data[static_cast<std::size_t>(frame * channels + channel)];
                const float b = clip->Data[static_cast<std::size_t>(next * channels + channel)];
                const float sample = a + (b - a) * static_cast<float>(fraction);
                _sum[i * Channels + static_cast<std::size_t>(side)] +=
                    static_cast<std::int32_t>(sample * volume);
            }
        }
    }
    _out.resize(_sum.size());
    for (std::size_t i = 0; i < _sum.size(); ++i) {
        _out[i] = static_cast<std::int16_t>(std::clamp<std::int32_t>(_sum[i], -32768, 32767));
    }
    _mixed += static_cast<std::int64_t>(count);
    return _out;
}

} // namespace engine::audio

/*
 * Turns the audio clock's progress since the last mix into stereo frames. A mix works out how many
 * frames are owed, adds the sources' interpolated and weighted samples into a 32-bit buffer, then
 * clamps the sums into the 16-bit output. Distance gain and panning are read once per source and
 * mix, so they hold for the whole block.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClock.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine::audio {

AudioMixer::AudioMixer(const AudioSystem& system, int rate)
    : _system(system)
    , _rate(rate) {}

float AudioMixer::GainOf(const AudioSource& source) const {
    const float volume = source.Volume();
    if (_listener == nullptr || source.SpatialBlend <= 0.0f) {
        return volume;
    }
    const float distance = glm::length(source.GetTransform().Position() - _listener->Position());
    // Linear with distances 1 and 11 gives a fade of 0.5 at 6; the other mode with a minimum of 2
    // gives 0.25 at 8 and drops to 0 from the maximum on. The floor above zero avoids 0 / 0 when
    // source and listener coincide.
    const float low = std::max(source.MinDistance, 1e-3f);
    const float high = std::max(source.MaxDistance, low);
    const float clamped = std::clamp(distance, low, high);
    const float fade = source.Rolloff == RolloffMode::Linear
                           ? (high > low ? (high - clamped) / (high - low) : 1.0f)
                           : (distance >= high ? 0.0f : low / clamped);
    const float blend = std::min(source.SpatialBlend, 1.0f);
    return volume * ((1.0f - blend) + blend * fade);
}

float AudioMixer::PanOf(const AudioSource& source) const {
    if (_listener == nullptr || source.SpatialBlend <= 0.0f) {
        return 0.0f;
    }
    const glm::vec3 offset = source.GetTransform().Position() - _listener->Position();
    const float distance = glm::length(offset);
    // At the listener's own position there is no direction to normalise, so the source stays
    // centred.
    if (!(distance > 1e-4f)) {
        return 0.0f;
    }
    const float side = glm::dot(offset / distance, _listener->Right());
    return std::clamp(side, -1.0f, 1.0f) * std::min(source.SpatialBlend, 1.0f);
}

std::span<const std::int16_t> AudioMixer::MixToClock() {
    // Whole seconds and the remainder are converted apart to keep the products small: at rate
    // 48000, 21168000 ticks give 48000 + 24000 = 72000 frames.
    const std::int64_t ticks = _system.Clock().Ticks();
    // Whole frames only: the rest of a frame waits for the next mix.
    const std::int64_t target = ticks / AudioClock::TicksPerSecond * _rate +
                                ticks % AudioClock::TicksPerSecond * _rate / AudioClock::TicksPerSecond;
    const auto count = static_cast<std::size_t>(std::max<std::int64_t>(0, target - _mixed));
    _sum.assign(count * Channels, 0);
    for (const AudioSource* source : _system.Sources()) {
        const AudioClip* clip = source->Clip();
        const float volume = clip != nullptr ? GainOf(*source) : 0.0f;
        if (clip == nullptr || clip->Channels == 0 || volume <= 0.0f) {
            continue;
        }
        const int channels = clip->Channels;
        // Balance: the middle keeps both sides at full gain, a source hard right silences the left.
        const float pan = PanOf(*source);
        // With volume 1 and pan 0.5 the left side gets 0.5 and the right side 1.
        const float sideGain[Channels] = {volume * std::min(1.0f, 1.0f - pan), volume * std::min(1.0f, 1.0f + pan)};
        for (std::size_t i = 0; i < count; ++i) {
            // At rate 48000 a frame is 294 ticks; a rate that left a remainder here would drift
            // from the clock.
            const std::int64_t frameTicks =
                (_mixed + static_cast<std::int64_t>(i)) * (AudioClock::TicksPerSecond / _rate);
            std::int64_t frame = 0;
            double fraction = 0.0;
            if (!source->PositionAt(frameTicks, frame, fraction)) {
                continue;
            }
            // The last frame blends into the first when looping and otherwise into itself, which
            // keeps the index below Samples.
            const std::int64_t next = frame + 1 < clip->Samples ? frame + 1 : (source->Loop() ? 0 : frame);
            for (int side = 0; side < Channels; ++side) {
                const int channel = std::min(side, channels - 1);
                const float a = clip->Data[static_cast<std::size_t>(frame * channels + channel)];
                const float b = clip->Data[static_cast<std::size_t>(next * channels + channel)];
                const float sample = a + (b - a) * static_cast<float>(fraction);
                _sum[i * Channels + static_cast<std::size_t>(side)] +=
                    static_cast<std::int32_t>(sample * sideGain[side]);
            }
        }
    }
    _out.resize(_sum.size());
    for (std::size_t i = 0; i < _sum.size(); ++i) {
        _out[i] = static_cast<std::int16_t>(std::clamp<std::int32_t>(_sum[i], -32768, 32767));
    }
    // Advanced last, since the loop above counts its frame positions from the old value. The
    // returned span views _out, so its contents hold only until the next mix.
    _mixed += static_cast<std::int64_t>(count);
    return _out;
}

} // namespace engine::audio

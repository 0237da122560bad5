#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <string>

namespace engine::audio::testing {

// A clip of `frames` frames holding one constant value: where it starts and ends is easy to find
// in a mix.
inline AudioClip ConstantClip(std::string name, int frequency, int channels, std::int64_t frames,
                              std::int16_t value = 0) {
    AudioClip clip;
    clip.Name = std::move(name);
    clip.Frequency = frequency;
    clip.Channels = channels;
    clip.Samples = frames;
    clip.Data.assign(static_cast<std::size_t>(frames * channels), value);
    return clip;
}

} // namespace engine::audio::testing

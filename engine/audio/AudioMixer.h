#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine::core {
class Transform;
}

namespace engine::audio {

class AudioSource;
class AudioSystem;

// The engine's own mixer: every playing source of the audio system, at its volume, summed into
// interleaved 16-bit stereo at the output rate. Output frame n is the sound at n / Rate seconds of
// the audio clock, so a scheduled start lands on its exact frame and a device fed in order plays
// every source at its exact position, only later by the device's queue. Clips at other rates are
// resampled linearly; mono clips play on both sides, 3D sources panned
// towards the side they are on. The buffer is kept, so a steady frame
// allocates nothing.
class AudioMixer {
public:
    static constexpr int DefaultRate = 48000;
    static constexpr int Channels = 2;

    explicit AudioMixer(const AudioSystem& system, int rate = DefaultRate);

    int Rate() const { return _rate; }
    // Where the ears are (the camera's object); 3D sources fade with their distance from it, by
    // their rolloff between MinDistance and MaxDistance, as far as their spatial blend says.
    // Without a listener every source plays at its own volume.
    void SetListener(const core::Transform* listener) { _listener = listener; }
    // A source's gain now: its volume, faded by distance.
    float GainOf(const AudioSource& source) const;
    // Where a source sits between the ears, -1 (left) to 1 (right): along the listener's right, as
    // far as its spatial blend says; 0 for 2D sources and without a listener.
    float PanOf(const AudioSource& source) const;
    // Mixes from where the last mix ended up to the audio clock's time now. The rate must divide the
    // clock's tick rate (every common rate does).
    std::span<const std::int16_t> MixToClock();
    // Frames mixed since the start.
    std::int64_t MixedFrames() const { return _mixed; }

private:
    const AudioSystem& _system;
    const core::Transform* _listener = nullptr;
    int _rate;
    std::int64_t _mixed = 0;
    std::vector<std::int32_t> _sum;
    std::vector<std::int16_t> _out;
};

} // namespace engine::audio

#pragma once

#include "engine/audio/AudioMixer.h"

#include <cstdint>

namespace engine::audio {
class AudioSystem;
}

namespace engine::platform {

// The sound device, fed from the main thread: once a frame, after the audio clock has advanced,
// Pump mixes the time that has just passed and queues it (SDL_QueueAudio). The device plays the
// queue in order, so every source sounds at its exact position, later only by the queue's lead.
// Without a device (none there, or SDL's audio does not start) it warns once and stays silent;
// the audio system's own clock goes on exactly as with the silent backend.
class SdlAudioOutput {
public:
    // Silence queued ahead at the start, so a slow frame does not run the device dry.
    static constexpr int LeadFrames = 2048;

    explicit SdlAudioOutput(const audio::AudioSystem& system, int rate = audio::AudioMixer::DefaultRate);
    ~SdlAudioOutput();
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool HasDevice() const { return _device != 0; }
    // Where the ears are for 3D sources (see AudioMixer::SetListener).
    void SetListener(const core::Transform* listener) { _mixer.SetListener(listener); }
    void Pump();
    // Frames waiting in the device's queue.
    std::int64_t QueuedFrames() const;
    std::int64_t MixedFrames() const { return _mixer.MixedFrames(); }

private:
    audio::AudioMixer _mixer;
    std::uint32_t _device = 0;
    bool _sdlStarted = false;
};

} // namespace engine::platform

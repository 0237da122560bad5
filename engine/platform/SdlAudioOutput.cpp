/*
 * Plays the mixer's output by pushing it into an SDL device's queue, with no audio callback. The
 * constructor opens the device and starts it on a stretch of silence; each Pump then mixes up to
 * the clock and queues the result. Without a device the mixing goes on and its frames are dropped.
 */
#include "engine/platform/SdlAudioOutput.h"

#include "engine/io/Log.h"

#include <SDL2/SDL.h>

#include <string>
#include <vector>

namespace engine::platform {

namespace {

// Two bytes for each channel's sample, matching the signed 16-bit format requested from SDL.
constexpr int BytesPerFrame = audio::AudioMixer::Channels * 2;
// A queue longer than this means the device plays slower than the clock runs; it starts afresh.
constexpr std::int64_t MaxQueuedSeconds = 4;

} // namespace

SdlAudioOutput::SdlAudioOutput(const audio::AudioSystem& system, int rate)
    : _mixer(system, rate) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        io::Log::Warning(std::string("audio: no sound device (") + SDL_GetError() + "); playing silently");
        return;
    }
    // Recorded apart from the device, so the destructor shuts the subsystem down even when opening
    // the device fails below.
    _sdlStarted = true;
    SDL_AudioSpec wanted{};
    wanted.freq = rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = audio::AudioMixer::Channels;
    wanted.samples = 1024;
    SDL_AudioSpec obtained{};
    // The final 0 allows no changes to the format, so SDL converts for the hardware and the
    // mixer's rate stays valid.
    _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (_device == 0) {
        io::Log::Warning(std::string("audio: no sound device (") + SDL_GetError() + "); playing silently");
        return;
    }
    // Silence queued ahead of the first mix gives Pump some slack before the queue runs dry.
    const std::vector<std::uint8_t> lead(static_cast<std::size_t>(LeadFrames) * BytesPerFrame, 0);
    SDL_QueueAudio(_device, lead.data(), static_cast<std::uint32_t>(lead.size()));
    // SDL opens a device paused, so it has to be started.
    SDL_PauseAudioDevice(_device, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
    if (_device != 0) {
        SDL_CloseAudioDevice(_device);
    }
    if (_sdlStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioOutput::Pump() {
    // Mixed before the device check, so the mixer keeps up with the clock even in silence.
    const auto frames = _mixer.MixToClock();
    if (_device == 0 || frames.empty()) {
        return;
    }
    // At a rate of 48000 the limit is 192000 frames. Clearing drops the whole backlog, and the new
    // frames are queued after it.
    if (QueuedFrames() > MaxQueuedSeconds * _mixer.Rate()) {
        SDL_ClearQueuedAudio(_device);
    }
    SDL_QueueAudio(_device, frames.data(), static_cast<std::uint32_t>(frames.size_bytes()));
}

std::int64_t SdlAudioOutput::QueuedFrames() const {
    return _device != 0 ? SDL_GetQueuedAudioSize(_device) / BytesPerFrame : 0;
}

} // namespace engine::platform

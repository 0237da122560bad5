#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>

namespace engine::audio {

// A clip file that cannot be used; the message names the file and what is wrong with it.
class ClipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a RIFF/WAVE file of 16-bit PCM (plain or extensible header). `displayName` names the file in
// messages; the clip is named `clipName`. Throws ClipError on anything else.
AudioClip ParseWav(std::span<const std::uint8_t> bytes, const std::string& clipName,
                   const std::string& displayName);
AudioClip ReadWav(const std::filesystem::path& path);

} // namespace engine::audio

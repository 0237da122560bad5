#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::audio {

// Decoded 16-bit PCM, interleaved by channel. Clips are owned by the library that loaded them and
// never change afterwards, so sources keep plain pointers to them.
struct AudioClip {
    std::string Name;  // the file name without its extension
    int Frequency = 0; // frames per second
    int Channels = 0;
    std::int64_t Samples = 0; // frames (one sample per channel each)
    std::vector<std::int16_t> Data;

    // Seconds; 0 for an empty clip.
    float Length() const {
        return Frequency > 0 ? static_cast<float>(static_cast<double>(Samples) / Frequency) : 0.0f;
    }
};

} // namespace engine::audio

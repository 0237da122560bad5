#pragma once

#include <cstdint>
#include <string>

namespace engine::audio {
struct AudioClip;
}

namespace App {

enum class MusicType : std::uint8_t { GameLayer, Pause, Tutorial };

// One music layer: its clip and how its volume follows the game.
struct AudioLayerBP {
    App::MusicType MusicType = App::MusicType::GameLayer;
    const engine::audio::AudioClip* AudioClip = nullptr;
    float GameProgressOffsetEnd = 0.0f;
    float GameProgressOffsetStart = 0.0f;
    bool Loop = true;
    float MaxVolume = 0.0f;
    float MinVolume = 0.0f;
    std::string Name;
    float Time = 0.0f; // fade seconds
    bool UsingOffset = false;
    float Volume = 0.0f; // kept with the record; playback takes its volumes from the rules
};

} // namespace App

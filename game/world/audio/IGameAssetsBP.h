#pragma once

#include "game/frame/GameSoundType.h"

namespace engine::audio {
struct AudioClip;
}

namespace App {

// The sound library: the clip each sound type plays.
class IGameAssetsBP {
public:
    virtual ~IGameAssetsBP() = default;
    // Null when the content has no clip for the type; the sound then stays silent.
    virtual const engine::audio::AudioClip* GetSoundClip(GameSoundType type) = 0;
};

} // namespace App

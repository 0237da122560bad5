#pragma once

#include "game/frame/GameSoundType.h"

namespace App {

// The interface sounds the frame's panels play: 2D, at the world origin, once. The world's sound
// pool plays them.
class IInterfaceSounds {
public:
    virtual ~IInterfaceSounds() = default;
    virtual void PlayInterfaceSound(GameSoundType type, float volume) = 0;
};

} // namespace App

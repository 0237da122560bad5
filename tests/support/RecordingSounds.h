#pragma once

#include "game/frame/IInterfaceSounds.h"

#include <utility>
#include <vector>

namespace tests::support {

// Interface sounds that are only written down, in the order played.
class RecordingSounds final : public App::IInterfaceSounds {
public:
    void PlayInterfaceSound(App::GameSoundType type, float volume) override { Played.emplace_back(type, volume); }

    std::vector<std::pair<App::GameSoundType, float>> Played;
};

} // namespace tests::support

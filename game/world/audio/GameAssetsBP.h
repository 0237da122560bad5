#pragma once

#include "game/world/audio/IGameAssetsBP.h"

#include "engine/di/Inject.h"

#include <array>
#include <bitset>
#include <string_view>
#include <unordered_map>

namespace engine::audio {
class AudioClipLibrary;
}

namespace App {

// Loads every clip of "Sound" once and keys it by its sound type. A clip whose name no sound type
// uses is broken content and stops the start (engine::audio::ClipError); a type without a clip is
// warned about once, when first asked for, and plays nothing.
class GameAssetsBP final : public IGameAssetsBP {
public:
    static constexpr std::string_view SoundFolder = "Sound";

    using Inject = engine::di::Inject<engine::audio::AudioClipLibrary&>;
    explicit GameAssetsBP(engine::audio::AudioClipLibrary& clips);

    const engine::audio::AudioClip* GetSoundClip(GameSoundType type) override;

private:
    std::unordered_map<std::string_view, GameSoundType> _soundFileMap;
    std::array<const engine::audio::AudioClip*, GameSoundTypeCount> _audioClips{};
    std::bitset<GameSoundTypeCount> _warned;
};

} // namespace App

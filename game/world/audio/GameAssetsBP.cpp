/*
 * Builds a table from sound type to clip at construction, going from clip name to type through a
 * map, so that later lookups are plain array reads.
 */
#include "game/world/audio/GameAssetsBP.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/WavFile.h"
#include "engine/io/Log.h"

#include <string>

namespace App {

GameAssetsBP::GameAssetsBP(engine::audio::AudioClipLibrary& clips) {
    for (std::size_t i = 0; i < GameSoundTypeCount; ++i) {
        // The position in the name table is the enum value, so both must keep the same order. The
        // keys are views, so the names must outlive the map.
        _soundFileMap.emplace(GameSoundClipNames[i], static_cast<GameSoundType>(i));
    }
    for (const engine::audio::AudioClip* clip : clips.LoadAll(SoundFolder)) {
        auto found = _soundFileMap.find(clip->Name);
        if (found == _soundFileMap.end()) {
            throw engine::audio::ClipError(std::string(SoundFolder) + "/" + clip->Name +
                                           ".wav: no sound type plays a clip of this name");
        }
        _audioClips[static_cast<std::size_t>(found->second)] = clip;
    }
}

const engine::audio::AudioClip* GameAssetsBP::GetSoundClip(GameSoundType type) {
    const auto index = static_cast<std::size_t>(type);
    // Checked before either array is indexed; a value outside the enum's range gets null and no
    // warning.
    if (index >= GameSoundTypeCount) {
        return nullptr;
    }
    if (_audioClips[index] == nullptr && !_warned[index]) {
        _warned[index] = true;
        engine::io::Log::Warning("GameAssetsBP: no clip \"" + std::string(GameSoundClipNames[index]) +
                                 "\" in " + std::string(SoundFolder) + "; the sound stays silent");
    }
    return _audioClips[index];
}

} // namespace App

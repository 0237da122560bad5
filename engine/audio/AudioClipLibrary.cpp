/*
 * Loads folders of sound files on demand and keeps them in a map, so later lookups, by folder or
 * by clip name, are served from memory.
 */
#include "engine/audio/AudioClipLibrary.h"

#include "engine/audio/WavFile.h"

#include <algorithm>
#include <system_error>

namespace engine::audio {

AudioClipLibrary::AudioClipLibrary(std::filesystem::path contentRoot)
    : _root(std::move(contentRoot)) {}

const std::vector<const AudioClip*>& AudioClipLibrary::LoadAll(std::string_view folder) {
    if (auto found = _folders.find(folder); found != _folders.end()) {
        return found->second.Clips;
    }
    std::vector<std::filesystem::path> files;
    const std::filesystem::path dir = _root / folder;
    std::error_code error;
    if (std::filesystem::is_directory(dir, error)) {
        for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
            if (entry.is_regular_file() && entry.path().extension() == ".wav") {
                files.push_back(entry.path());
            }
        }
    }
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });

    Folder loaded;
    for (const auto& file : files) {
        // If a file throws here, nothing has been stored yet and the next call reads the folder
        // again.
        loaded.Owned.push_back(std::make_unique<AudioClip>(ReadWav(file)));
        loaded.Clips.push_back(loaded.Owned.back().get());
    }
    // A missing folder is stored as an empty entry and not looked for again. Map nodes do not
    // move, so the returned reference survives later loads.
    return _folders.emplace(std::string(folder), std::move(loaded)).first->second.Clips;
}

const AudioClip* AudioClipLibrary::Find(std::string_view folder, std::string_view name) {
    for (const AudioClip* clip : LoadAll(folder)) {
        if (clip->Name == name) {
            return clip;
        }
    }
    return nullptr;
}

} // namespace engine::audio

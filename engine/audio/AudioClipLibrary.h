#pragma once

#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::audio {

// The clip folders of a content root ("Sound", "Music"). A folder is read once, on first need: every
// .wav file in it, ordered by file name so that "the first clip whose name contains ..." is the
// same on every machine. A folder that does not exist holds no clips; a broken file throws
// ClipError naming it. Clips live as long as the library.
class AudioClipLibrary {
public:
    explicit AudioClipLibrary(std::filesystem::path contentRoot);
    AudioClipLibrary(const AudioClipLibrary&) = delete;
    AudioClipLibrary& operator=(const AudioClipLibrary&) = delete;

    const std::vector<const AudioClip*>& LoadAll(std::string_view folder);
    // The clip of that exact name in the folder, or null.
    const AudioClip* Find(std::string_view folder, std::string_view name);

    const std::filesystem::path& ContentRoot() const { return _root; }

private:
    struct Folder {
        std::vector<std::unique_ptr<AudioClip>> Owned;
        std::vector<const AudioClip*> Clips;
    };

    std::filesystem::path _root;
    std::map<std::string, Folder, std::less<>> _folders;
};

} // namespace engine::audio

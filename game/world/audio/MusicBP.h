#pragma once

#include "game/world/audio/AudioLayerBP.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine::audio {
class AudioClipLibrary;
}

namespace AppData {
struct StageMusicSO;
}

namespace App {

// The stage's music layers, each with the first clip of "Music" (in file-name order) whose name
// contains the layer's text: the stage's music names the three game layers' texts (without it they
// are "stage1", "stage2", "stage3"). A layer without a clip is warned about once and stays silent.
class MusicBP {
public:
    static constexpr std::string_view MusicFolder = "Music";
    static constexpr std::string_view Layer1Name = "layer1";
    static constexpr std::string_view Layer2Name = "layer2";
    static constexpr std::string_view Layer3Name = "layer3";
    static constexpr std::string_view PauseName = "pause";
    static constexpr std::string_view TutorialName = "tutorial";

    // `stageMusic` may be null.
    MusicBP(engine::audio::AudioClipLibrary& clips, const AppData::StageMusicSO* stageMusic);
    MusicBP(const MusicBP&) = delete;
    MusicBP& operator=(const MusicBP&) = delete;

    const std::map<std::string, AudioLayerBP*, std::less<>>& MusicLayersBP() const { return _musicLayersBP; }
    // layer1, layer2, layer3, pause, tutorial.
    const std::vector<AudioLayerBP>& AllLayersBP() const { return _allLayersBP; }

private:
    std::vector<AudioLayerBP> _allLayersBP;
    std::map<std::string, AudioLayerBP*, std::less<>> _musicLayersBP;
};

} // namespace App

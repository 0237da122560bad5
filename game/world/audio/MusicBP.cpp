#include "game/world/audio/MusicBP.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/io/Log.h"

namespace App {

namespace {

struct LayerRow {
    std::string_view Name;
    MusicType Type;
    std::string_view ClipText;
    float Time;
    float Volume;
    float MaxVolume;
    bool UsingOffset;
    float OffsetStart;
    float OffsetEnd;
};

constexpr LayerRow Rows[] = {
    {MusicBP::Layer1Name, MusicType::GameLayer, "stage1", 3.0f, 0.8f, 0.8f, false, 0.0f, 0.0f},
    {MusicBP::Layer2Name, MusicType::GameLayer, "stage2", 3.0f, 0.0f, 0.8f, true, 0.0f, 0.3f},
    {MusicBP::Layer3Name, MusicType::GameLayer, "stage3", 3.0f, 0.0f, 0.8f, true, 0.3f, 0.6f},
    {MusicBP::PauseName, MusicType::Pause, "pause", 5.0f, 0.0f, 0.5f, false, 0.0f, 0.0f},
    {MusicBP::TutorialName, MusicType::Tutorial, "tutorial", 5.0f, 0.0f, 0.5f, false, 0.0f, 0.0f},
};

} // namespace

MusicBP::MusicBP(engine::audio::AudioClipLibrary& clips) {
    const auto& music = clips.LoadAll(MusicFolder);
    _allLayersBP.reserve(std::size(Rows));
    for (const LayerRow& row : Rows) {
        AudioLayerBP layer;
        layer.Name = std::string(row.Name);
        layer.MusicType = row.Type;
        layer.Time = row.Time;
        layer.Loop = true;
        layer.Volume = row.Volume;
        layer.MaxVolume = row.MaxVolume;
        layer.MinVolume = 0.0f;
        layer.UsingOffset = row.UsingOffset;
        layer.GameProgressOffsetStart = row.OffsetStart;
        layer.GameProgressOffsetEnd = row.OffsetEnd;
        for (const engine::audio::AudioClip* clip : music) {
            if (clip->Name.find(row.ClipText) != std::string::npos) {
                layer.AudioClip = clip;
                break;
            }
        }
        if (layer.AudioClip == nullptr) {
            engine::io::Log::Warning("MusicBP: no clip in " + std::string(MusicFolder) + " has \"" +
                                     std::string(row.ClipText) + "\" in its name; layer " + layer.Name +
                                     " stays silent");
        }
        _allLayersBP.push_back(std::move(layer));
    }
    for (AudioLayerBP& layer : _allLayersBP) {
        _musicLayersBP.emplace(layer.Name, &layer);
    }
}

} // namespace App

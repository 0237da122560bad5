/*
 * Turns a fixed table of rows into the music layer records, filling in the clip of each by
 * searching the loaded music for a name that contains the row's text. The game layers take that
 * text from the stage, the others from the table. The finished records live in a vector, and a map
 * by name points into it.
 */
#include "game/world/audio/MusicBP.h"

#include "game/model/assets/StageMusicSO.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/io/Log.h"

namespace App {

namespace {

// The game layers' clip texts come from the stage's music; the rest of each row is the same on every
// stage.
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

// The row order is the order of AllLayersBP. The offsets are stage progress: under the layers'
// volume rule, layer2 at progress 0.15 gets 0.15 / 0.3 = 0.5 and reaches its 0.8 maximum at 0.24,
// while layer3 stays silent up to 0.3.
constexpr LayerRow Rows[] = {
    {MusicBP::Layer1Name, MusicType::GameLayer, {}, 3.0f, 0.8f, 0.8f, false, 0.0f, 0.0f},
    {MusicBP::Layer2Name, MusicType::GameLayer, {}, 3.0f, 0.0f, 0.8f, true, 0.0f, 0.3f},
    {MusicBP::Layer3Name, MusicType::GameLayer, {}, 3.0f, 0.0f, 0.8f, true, 0.3f, 0.6f},
    {MusicBP::PauseName, MusicType::Pause, "pause", 5.0f, 0.0f, 0.5f, false, 0.0f, 0.0f},
    {MusicBP::TutorialName, MusicType::Tutorial, "tutorial", 5.0f, 0.0f, 0.5f, false, 0.0f, 0.0f},
};

// The game layers are recognised by name, so a new one needs its own branch here as well as a row.
// The result is a view into the stage or the table and must not outlive them.
std::string_view ClipText(const LayerRow& row, const AppData::StageMusicSO& stage) {
    if (row.Name == MusicBP::Layer1Name) {
        return stage.Layer1;
    }
    if (row.Name == MusicBP::Layer2Name) {
        return stage.Layer2;
    }
    if (row.Name == MusicBP::Layer3Name) {
        return stage.Layer3;
    }
    return row.ClipText;
}

} // namespace

MusicBP::MusicBP(engine::audio::AudioClipLibrary& clips, const AppData::StageMusicSO* stageMusic) {
    // Static, so the reference chosen below stays valid when no stage music is given.
    static const AppData::StageMusicSO firstStage;
    const AppData::StageMusicSO& stage = stageMusic != nullptr ? *stageMusic : firstStage;
    const auto& music = clips.LoadAll(MusicFolder);
    _allLayersBP.reserve(std::size(Rows));
    for (const LayerRow& row : Rows) {
        const std::string_view clipText = ClipText(row, stage);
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
            // A match anywhere in the name counts and the first one wins, so "stage1" would also
            // accept a clip named "stage10".
            if (clip->Name.find(clipText) != std::string::npos) {
                layer.AudioClip = clip;
                break;
            }
        }
        if (layer.AudioClip == nullptr) {
            engine::io::Log::Warning("MusicBP: no clip in " + std::string(MusicFolder) + " has \"" +
                                     std::string(clipText) + "\" in its name; layer " + layer.Name +
                                     " stays silent");
        }
        _allLayersBP.push_back(std::move(layer));
    }
    // The pointers are taken only after the last push_back, since growth of the vector would move
    // the records. Nothing may be added to it afterwards.
    for (AudioLayerBP& layer : _allLayersBP) {
        _musicLayersBP.emplace(layer.Name, &layer);
    }
}

} // namespace App

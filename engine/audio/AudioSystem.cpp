/*
 * Keeps raw pointers to the sources, which add and remove themselves, and while recording is on
 * logs each start as a copy, so later changes to a source leave the log as it was.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine::audio {

AudioSystem::~AudioSystem() = default;

void AudioSystem::Register(AudioSource& source) {
    _sources.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    auto found = std::find(_sources.begin(), _sources.end(), &source);
    // The last entry fills the gap, so order is not kept: removing A from A, B, C leaves C, B.
    if (found != _sources.end()) {
        *found = _sources.back();
        _sources.pop_back();
    }
}

void AudioSystem::Record(const AudioSource& source, std::int64_t startTicks) {
    if (!_recording) {
        return;
    }
    PlayRecord record;
    record.Clip = source.Clip() != nullptr ? source.Clip()->Name : std::string();
    record.StartTime = static_cast<double>(startTicks) / AudioClock::TicksPerSecond;
    record.Volume = source.Volume();
    record.SpatialBlend = source.SpatialBlend;
    record.Loop = source.Loop();
    record.Position = source.GetTransform().Position();
    _played.push_back(std::move(record));
}

} // namespace engine::audio

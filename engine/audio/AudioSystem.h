#pragma once

#include "engine/audio/AudioClock.h"

#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace engine::audio {

class AudioSource;
struct AudioClip;

// One start of a source, as a test reads it back.
struct PlayRecord {
    std::string Clip;
    double StartTime = 0.0; // on the audio clock
    float Volume = 0.0f;    // when the start was asked for
    float SpatialBlend = 0.0f;
    bool Loop = false;
    glm::vec3 Position{0.0f};
};

// The audio system with the silent backend: it keeps the audio clock and the sources, and plays
// nothing. Every source's state (playing, sample position) follows from the clock exactly, so tests
// and headless runs see the same behaviour as a device would give. Advance it once a frame by the
// real (unscaled) frame time.
class AudioSystem {
public:
    AudioSystem() = default;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    ~AudioSystem();

    void Advance(double seconds) { _clock.Advance(seconds); }
    const AudioClock& Clock() const { return _clock; }
    // Seconds on the audio clock; scheduled starts are given on it.
    double Time() const { return _clock.Time(); }

    std::size_t SourceCount() const { return _sources.size(); }
    const std::vector<AudioSource*>& Sources() const { return _sources; }

    // Off by default, so a long run keeps no list of every sound it made.
    void SetRecording(bool recording) { _recording = recording; }
    const std::vector<PlayRecord>& Played() const { return _played; }
    void ClearPlayed() { _played.clear(); }

private:
    friend class AudioSource;
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void Record(const AudioSource& source, std::int64_t startTicks);

    AudioClock _clock;
    std::vector<AudioSource*> _sources;
    std::vector<PlayRecord> _played;
    bool _recording = false;
};

} // namespace engine::audio

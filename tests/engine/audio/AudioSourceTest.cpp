/*
 * Steps an AudioSystem clock by hand and checks what its sources report, without mixing any sound.
 * Playing state and sample position follow from the clock, so each test starts a source, advances
 * by chosen seconds and compares exact frame counts. Most tests use a one-second clip at 22050 Hz,
 * which makes a position in seconds easy to turn into frames.
 */
#include "engine/audio/AudioSource.h"

#include "Clips.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

namespace engine::audio {
namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSource& NewSource(const AudioClip& clip) {
        AudioSource& source = scene.CreateObject("Source").AddComponent<AudioSource>(audio);
        source.SetClip(&clip);
        return source;
    }

    // Declared before the scene so that it is destroyed after it: the sources in the scene are
    // built with a reference to this system.
    AudioSystem audio;
    core::Scene scene{"Audio"};
    AudioClip second = testing::ConstantClip("second", 22050, 1, 22050); // exactly 1 s
};

TEST_F(AudioSourceTest, TheClockCountsManySmallStepsWithoutDrift) {
    // 324000 steps of 1/90 s make exactly one hour. The tick count is compared for equality, so
    // even one tick lost to rounding would fail.
    for (int i = 0; i < 90 * 3600; ++i) {
        audio.Advance(1.0 / 90.0);
    }
    EXPECT_EQ(audio.Clock().Ticks(), 3600 * AudioClock::TicksPerSecond);
    // A negative step leaves the clock where it is.
    audio.Advance(-1.0);
    EXPECT_DOUBLE_EQ(audio.Time(), 3600.0);
}

TEST_F(AudioSourceTest, APlayedClipRunsForItsLengthOnTheAudioClock) {
    AudioSource& source = NewSource(second);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    audio.Advance(0.25);
    // 0.25 s is 5512.5 frames, and the half frame is dropped.
    EXPECT_EQ(source.TimeSamples(), 5512); // whole frames only
    audio.Advance(0.25);
    EXPECT_FLOAT_EQ(source.Time(), 0.5f);
    // Stops a microsecond short of the end, so the next step lands on the clip's last instant. A
    // finished source reports position 0, not its length.
    audio.Advance(0.5 - 1e-6);
    EXPECT_TRUE(source.IsPlaying());
    audio.Advance(1e-6);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.TimeSamples(), 0);
}

TEST_F(AudioSourceTest, ADelayedStartCountsAsPlayingFromTheRequest) {
    AudioSource& source = NewSource(second);
    source.PlayDelayed(0.5f);
    audio.Advance(0.4);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.TimeSamples(), 0);
    // The clock is now at 1.0 and the sound began at 0.5, so half of the clip has played. It ends
    // at 1.5.
    audio.Advance(0.6);
    EXPECT_EQ(source.TimeSamples(), 22050 / 2);
    audio.Advance(0.5);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, ScheduledSourcesStartOnTheSameSample) {
    // 4410 frames last 0.2 s, so the loop wraps many times during the five seconds compared below.
    AudioClip loop = testing::ConstantClip("loop", 22050, 1, 4410);
    AudioSource& a = NewSource(loop);
    a.SetLoop(true);
    audio.Advance(0.013);
    AudioSource& b = NewSource(loop);
    b.SetLoop(true);
    // Computed once and given to both sources. They are asked 0.3 s apart, at an uneven clock
    // time, yet must share the start; until it comes both report 0.
    const double start = audio.Time() + 2.0;
    a.PlayScheduled(start);
    audio.Advance(0.3);
    b.PlayScheduled(start);
    for (int frame = 0; frame < 300; ++frame) {
        audio.Advance(1.0 / 60.0);
        ASSERT_EQ(a.TimeSamples(), b.TimeSamples()) << frame;
    }
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_LT(a.TimeSamples(), 4410); // wrapped, still looping
}

TEST_F(AudioSourceTest, PauseKeepsThePositionAndStopRewinds) {
    AudioSource& source = NewSource(second);
    source.Play();
    audio.Advance(0.5);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    // Time spent paused is not counted: the position stays at 11025 and playback goes on from
    // there.
    audio.Advance(3.0);
    EXPECT_EQ(source.TimeSamples(), 11025);
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    audio.Advance(0.25);
    EXPECT_EQ(source.TimeSamples(), 11025 + 5512);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.TimeSamples(), 0);
}

TEST_F(AudioSourceTest, SettingThePositionMovesAPlayingSource) {
    AudioSource& source = NewSource(second);
    source.SetLoop(true);
    source.Play();
    audio.Advance(0.1);
    source.SetTimeSamples(20000);
    EXPECT_EQ(source.TimeSamples(), 20000);
    audio.Advance(0.1);
    // 20000 + 2205 passes the end of the 22050-frame loop and wraps to 155.
    EXPECT_EQ(source.TimeSamples(), (20000 + 2205) % 22050);
    // Negative positions are clamped to the start.
    source.SetTimeSamples(-5);
    EXPECT_EQ(source.TimeSamples(), 0);
}

TEST_F(AudioSourceTest, OnlyAnEnabledSourceOnAnActiveObjectPlays) {
    AudioSource& source = NewSource(second);
    source.SetEnabled(false);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    source.SetEnabled(true);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // Deactivating the object ends the playback of a source that is already running.
    source.Object().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());

    AudioSource& silent = NewSource(second);
    silent.SetClip(nullptr);
    silent.Play();
    EXPECT_FALSE(silent.IsPlaying());
}

TEST_F(AudioSourceTest, TheRecorderListsEveryStart) {
    // Switched on before the start, since the record is made when play is requested. The record's
    // start time is the clock's 0 plus the 0.5 delay, not the time of the request.
    audio.SetRecording(true);
    AudioSource& source = NewSource(second);
    source.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    source.SetVolume(0.4f);
    source.SpatialBlend = 1.0f;
    source.PlayDelayed(0.5f);
    ASSERT_EQ(audio.Played().size(), 1u);
    const PlayRecord& played = audio.Played()[0];
    EXPECT_EQ(played.Clip, "second");
    EXPECT_DOUBLE_EQ(played.StartTime, 0.5);
    EXPECT_FLOAT_EQ(played.Volume, 0.4f);
    EXPECT_FLOAT_EQ(played.SpatialBlend, 1.0f);
    EXPECT_EQ(played.Position, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(audio.SourceCount(), 1u);
}

} // namespace
} // namespace engine::audio

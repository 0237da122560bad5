#include "engine/audio/AudioMixer.h"

#include "Clips.h"
#include "tests/support/AllocationCounter.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::audio {
namespace {

class AudioMixerTest : public ::testing::Test {
protected:
    AudioSource& Source(const AudioClip& clip) {
        AudioSource& source = _scene.CreateObject("Source").AddComponent<AudioSource>(_audio);
        source.SetClip(&clip);
        return source;
    }

    // Runs the clock for `seconds` in frames of 1/60 s, mixing after each, as a window does.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
            _audio.Advance(1.0 / 60.0);
            const auto mixed = _mixer.MixToClock();
            _left.reserve(_left.size() + mixed.size() / 2);
            for (std::size_t s = 0; s < mixed.size(); s += 2) {
                _left.push_back(mixed[s]);
                _right.push_back(mixed[s + 1]);
            }
        }
    }

    // The frames where the left channel is not silent, as [first, last] pairs of each stretch.
    std::vector<std::pair<std::size_t, std::size_t>> Stretches() const {
        std::vector<std::pair<std::size_t, std::size_t>> found;
        for (std::size_t i = 0; i < _left.size(); ++i) {
            if (_left[i] != 0 && (i == 0 || _left[i - 1] == 0)) {
                found.push_back({i, i});
            }
            if (_left[i] != 0) {
                found.back().second = i;
            }
        }
        return found;
    }

    AudioSystem _audio;
    core::Scene _scene{"Audio"};
    AudioMixer _mixer{_audio};
    std::vector<std::int16_t> _left;
    std::vector<std::int16_t> _right;
};

TEST_F(AudioMixerTest, ScheduledAndDelayedStartsLandOnTheirExactFrames) {
    const AudioClip tap = testing::ConstantClip("burst", 48000, 1, 480, 1000);
    Source(tap).PlayScheduled(0.25);
    AudioSource& delayed = Source(tap);
    delayed.SetVolume(0.5f);
    delayed.PlayDelayed(0.5f);
    Run(1.0);

    ASSERT_EQ(_left.size(), 48000u);
    EXPECT_EQ(Stretches(),
              (std::vector<std::pair<std::size_t, std::size_t>>{{12000, 12479}, {24000, 24479}}));
    EXPECT_EQ(_left[12000], 1000);
    EXPECT_EQ(_right[12000], 1000); // mono plays on both sides
    EXPECT_EQ(_left[24000], 500);
}

TEST_F(AudioMixerTest, OtherRatesAreResampledLoopsRepeatAndLoudMixesClamp) {
    const AudioClip slow =
        testing::ConstantClip("burst", 24000, 2, 240, 30000); // 10 ms at half the output rate
    AudioSource& first = Source(slow);
    AudioSource& second = Source(slow);
    first.Play();
    second.Play();
    const AudioClip hum = testing::ConstantClip("burst", 48000, 1, 100, 7);
    AudioSource& looping = Source(hum);
    looping.SetLoop(true);
    looping.Play();
    Run(0.5);

    // 240 frames at half the rate last 480 output frames; the two together clip at the top.
    EXPECT_EQ(_left[100], 32767);
    EXPECT_EQ(_left[479], 32767);
    EXPECT_EQ(_left[480], 7);
    // The 100-frame hum loops on to the end.
    EXPECT_EQ(_left[23999], 7);
    EXPECT_TRUE(looping.IsPlaying());
}

TEST_F(AudioMixerTest, ThreeDimensionalSourcesFadeWithTheirDistanceFromTheListener) {
    const AudioClip tap = testing::ConstantClip("burst", 48000, 1, 48000, 1000);
    core::SceneObject& ears = _scene.CreateObject("Camera");
    _mixer.SetListener(&ears.GetTransform());
    const struct {
        RolloffMode Rolloff;
        float Blend;
        float Distance;
        float Gain;
    } cases[] = {
        {RolloffMode::Logarithmic, 1.0f, 0.5f, 1.0f},   // inside the minimum distance
        {RolloffMode::Logarithmic, 1.0f, 4.0f, 0.25f},  // min 1 / distance 4
        {RolloffMode::Logarithmic, 0.5f, 4.0f, 0.625f}, // half 2D, half faded
        {RolloffMode::Logarithmic, 1.0f, 20.0f, 0.0f},  // beyond the maximum
        {RolloffMode::Linear, 1.0f, 5.5f, 0.5f},        // half way from 1 to 10
        {RolloffMode::Linear, 0.0f, 9.0f, 1.0f},        // a 2D source ignores distance
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Distance);
        AudioSource& source = Source(tap);
        source.GetTransform().SetPosition({0.0f, 0.0f, c.Distance});
        source.Rolloff = c.Rolloff;
        source.SpatialBlend = c.Blend;
        source.MinDistance = 1.0f;
        source.MaxDistance = 10.0f;
        EXPECT_NEAR(_mixer.GainOf(source), c.Gain, 1e-5f);
    }
}

TEST_F(AudioMixerTest, ThreeDimensionalSourcesArePannedToTheSideTheyAreOn) {
    const AudioClip tap = testing::ConstantClip("burst", 48000, 1, 48000, 1000);
    core::SceneObject& ears = _scene.CreateObject("Camera");
    _mixer.SetListener(&ears.GetTransform()); // right is +x
    const struct {
        glm::vec3 At;
        float Blend;
        std::int16_t Left;
        std::int16_t Right;
    } cases[] = {
        {{0.0f, 0.0f, 1.0f}, 1.0f, 1000, 1000}, // straight ahead: both sides
        {{1.0f, 0.0f, 0.0f}, 1.0f, 0, 1000},    // hard right
        {{-1.0f, 0.0f, 0.0f}, 0.5f, 1000, 500}, // half 3D, on the left
        {{1.0f, 0.0f, 0.0f}, 0.0f, 1000, 1000}, // a 2D sound is never panned
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.At.x);
        _left.clear();
        _right.clear();
        AudioSource& source = Source(tap);
        source.GetTransform().SetPosition(c.At);
        source.SpatialBlend = c.Blend;
        source.MinDistance = 1.0f;
        source.MaxDistance = 10.0f;
        source.Play();
        Run(0.1);
        ASSERT_FALSE(_left.empty());
        EXPECT_NEAR(_left[100], c.Left, 2);
        EXPECT_NEAR(_right[100], c.Right, 2);
        source.Stop();
        source.Object().Destroy();
        _scene.FlushDestroyed();
    }
}

TEST_F(AudioMixerTest, ASteadyMixAllocatesNothing) {
    const AudioClip music = testing::ConstantClip("burst", 44100, 2, 44100, 100);
    AudioSource& source = Source(music);
    source.SetLoop(true);
    source.Play();
    Run(0.2);
    tests::support::AllocationCounter counter;
    for (int i = 0; i < 10; ++i) {
        _audio.Advance(1.0 / 60.0);
        _mixer.MixToClock();
    }
    EXPECT_EQ(counter.Count(), 0u);
}

} // namespace
} // namespace engine::audio

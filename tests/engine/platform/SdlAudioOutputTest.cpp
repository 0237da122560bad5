/*
 * Runs the audio output against SDL without needing a sound card: once with the disk driver, whose
 * file is read back to find each sound, and once with a driver SDL does not have. Time moves only
 * through Advance, and the Pump after it mixes the frames that have come due at 48000 per second.
 * The driver variables must be set before the output is constructed, as that is when the device is
 * opened.
 */
#include "engine/platform/SdlAudioOutput.h"

#include "tests/support/TempFolder.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine::platform {
namespace {

// Ten milliseconds of mono sound at one constant level, so its start, length and volume can be
// read straight from the stream.
audio::AudioClip Tap() {
    audio::AudioClip clip;
    clip.Name = "tap";
    clip.Frequency = 48000;
    clip.Channels = 1;
    clip.Samples = 480;
    clip.Data.assign(480, 8000);
    return clip;
}

// SDL's disk driver writes what the device plays to a file, so the file shows where each sound
// landed in the stream the device heard.
TEST(SdlAudioOutputTest, TheDeviceHearsATapAtItsScheduledTime) {
    tests::support::TempFolder folder;
    const auto file = folder.Path() / "device.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    audio::AudioSystem system;
    core::Scene scene{"Audio"};
    const audio::AudioClip tap = Tap();
    {
        // Lives in an inner scope so that the device is closed before the file is read.
        SdlAudioOutput output(system);
        ASSERT_TRUE(output.HasDevice());
        auto& first = scene.CreateObject("Now").AddComponent<audio::AudioSource>(system);
        first.SetClip(&tap);
        first.Play();
        auto& second = scene.CreateObject("Later").AddComponent<audio::AudioSource>(system);
        second.SetClip(&tap);
        second.SetVolume(0.5f);
        second.PlayScheduled(0.5);
        for (int frame = 0; frame < 60; ++frame) {
            system.Advance(1.0 / 60.0);
            output.Pump();
        }
        EXPECT_EQ(output.MixedFrames(), 48000);
        // The device plays in real time; wait until it has played everything queued.
        while (output.QueuedFrames() > 0) {
            SDL_Delay(10);
        }
        // An empty queue only means SDL has taken the data; the last buffer may still be on its
        // way to the file.
        SDL_Delay(50);
    }
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    // One unbroken run of non-silent frames, with its level taken from the first frame.
    struct Stretch {
        std::size_t First, Length;
        std::int16_t Level;
    };
    std::vector<Stretch> stretches;
    // The stream is stereo with left and right interleaved, so frame n starts at sample 2n.
    for (std::size_t frame = 0; frame * 2 + 1 < samples.size(); ++frame) {
        const std::int16_t left = samples[frame * 2];
        // A gap starts a new stretch: after First 100 and Length 480, a sound at frame 580 would
        // continue it, but one at 24100 does not. Length starts at 0 because the step below counts
        // this frame too.
        if (left != 0 && (stretches.empty() || stretches.back().First + stretches.back().Length != frame)) {
            stretches.push_back({frame, 0, left});
        }
        if (left != 0) {
            ++stretches.back().Length;
        }
    }
    ASSERT_EQ(stretches.size(), 2u);
    // Measured from one tap to the other, so silence at the start of the file does not matter.
    EXPECT_EQ(stretches[1].First - stretches[0].First, 24000u); // half a second at 48 kHz
    EXPECT_EQ(stretches[0].Length, 480u);
    EXPECT_EQ(stretches[0].Level, 8000);
    EXPECT_EQ(stretches[1].Level, 4000);
}

TEST(SdlAudioOutputTest, WithoutADeviceItWarnsOnceAndTheClockGoesOn) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Capturing starts before the output exists, so a warning from its constructor is caught.
    io::ScopedLogCapture log;
    audio::AudioSystem system;
    SdlAudioOutput output(system);
    EXPECT_FALSE(output.HasDevice());
    for (int frame = 0; frame < 30; ++frame) {
        system.Advance(1.0 / 60.0);
        output.Pump();
    }
    // Half a second is mixed even though nothing can play it: 30 / 60 * 48000 = 24000.
    EXPECT_EQ(output.MixedFrames(), 24000);
    ASSERT_EQ(log.Lines(io::LogChannel::Warning).size(), 1u);
    EXPECT_NE(log.Lines(io::LogChannel::Warning)[0].find("audio: no sound device"), std::string::npos);
}

} // namespace
} // namespace engine::platform

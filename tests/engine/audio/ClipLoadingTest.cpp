/*
 * Checks the WAV parser on byte arrays built in memory, then the clip library on files in a
 * temporary folder. The broken inputs are mostly valid files damaged in one place, so that each
 * one reaches a different check in the parser. Errors are compared by their text, because the
 * message has to name the file as well as the problem.
 */
#include "WavBytes.h"
#include "tests/support/TempFolder.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/WavFile.h"

#include <gmock/gmock.h>

namespace engine::audio {
namespace {

using ::testing::HasSubstr;
using testing::WavBytes;
using testing::WavShape;
using testing::WriteWav;

TEST(WavFileTest, ReadsMonoAndStereoPcm) {
    // The builder stores the value i in sample i, so Data[300] must be 300. 11025 frames at 22050
    // Hz last half a second.
    const AudioClip mono = ParseWav(WavBytes({22050, 1, 16, 1, 11025}), "blip", "blip.wav");
    EXPECT_EQ(mono.Name, "blip");
    EXPECT_EQ(mono.Frequency, 22050);
    EXPECT_EQ(mono.Channels, 1);
    EXPECT_EQ(mono.Samples, 11025);
    EXPECT_FLOAT_EQ(mono.Length(), 0.5f);
    EXPECT_EQ(mono.Data[300], 300);

    const AudioClip stereo = ParseWav(WavBytes({44100, 2, 16, 1, 441}), "wide", "wide.wav");
    // Samples counts frames, not values: 441 stereo frames hold 882 values, and the length is 441
    // / 44100 s.
    EXPECT_EQ(stereo.Samples, 441);
    EXPECT_EQ(stereo.Data.size(), 882u);
    EXPECT_FLOAT_EQ(stereo.Length(), 0.01f);
}

TEST(WavFileTest, ABrokenFileNamesItselfAndTheProblem) {
    std::vector<std::uint8_t> truncated = WavBytes({});
    // The default shape has 200 data bytes. Ten are cut off while the header still promises 200.
    truncated.resize(truncated.size() - 10);
    std::vector<std::uint8_t> noData = WavBytes({22050, 1, 16, 1, 0});
    noData.resize(36); // header and format chunk only
    std::vector<std::uint8_t> oddFrames = WavBytes({22050, 2, 16, 1, 4});
    oddFrames[40] = 6; // data size 6: a frame and a half
    // The file is cut to match the altered size; the data is then complete, and only the frame
    // check can object.
    oddFrames.resize(44 + 6);
    const std::string text = "hello, not a sound";

    const struct {
        const char* Name;
        std::vector<std::uint8_t> Bytes;
        const char* Problem;
    } cases[] = {
        {"text", {text.begin(), text.end()}, "not a RIFF/WAVE file"},
        {"empty", {}, "not a RIFF/WAVE file"},
        {"8-bit", WavBytes({22050, 1, 8, 1, 10}), "only 16-bit samples are supported (found 8-bit)"},
        {"float", WavBytes({22050, 1, 16, 3, 10}), "only PCM is supported (format code 3)"},
        {"truncated", truncated, "chunk 'data' runs past the end of the file"},
        {"no data", noData, "no data chunk"},
        {"half frame", oddFrames, "the data is not a whole number of frames"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            ParseWav(c.Bytes, "clip", "Sound/clip.wav");
            // Reached only if nothing was thrown; without it a parser that accepts the file would
            // pass the test.
            ADD_FAILURE() << "no error";
        } catch (const ClipError& error) {
            EXPECT_EQ(std::string(error.what()), std::string("Sound/clip.wav: ") + c.Problem);
        }
    }
}

TEST(AudioClipLibraryTest, ListsAFolderByFileNameAndReadsItOnce) {
    tests::support::TempFolder root;
    // Written out of order, so the sorted result cannot come from the order of creation.
    WriteWav(root.Path() / "Music" / "b_stage2.wav", {22050, 1, 16, 1, 10});
    WriteWav(root.Path() / "Music" / "a_stage1.wav", {22050, 1, 16, 1, 20});
    WriteWav(root.Path() / "Music" / "C_pause.wav", {22050, 1, 16, 1, 30});
    tests::support::WriteAll(root.Path() / "Music" / "notes.txt", "not a clip");

    AudioClipLibrary library(root.Path());
    const auto& clips = library.LoadAll("Music");
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(clips[0]->Name, "C_pause"); // byte order, whatever the machine's locale
    EXPECT_EQ(clips[1]->Name, "a_stage1");
    EXPECT_EQ(clips[2]->Name, "b_stage2");
    // The same address on a second call shows that the list is kept and not built again.
    EXPECT_EQ(&library.LoadAll("Music"), &clips);
    EXPECT_EQ(library.Find("Music", "a_stage1"), clips[1]);
    // A name must match whole; part of one finds nothing. A folder that does not exist, below,
    // gives an empty list instead of an error.
    EXPECT_EQ(library.Find("Music", "stage1"), nullptr);
    EXPECT_TRUE(library.LoadAll("Sound").empty());
}

TEST(AudioClipLibraryTest, ABrokenClipStopsTheFolderWithItsPath) {
    tests::support::TempFolder root;
    WriteWav(root.Path() / "Sound" / "good.wav", {});
    // Four bytes are too short for a RIFF/WAVE header. The good clip beside it does not save the
    // folder: the whole load throws.
    tests::support::WriteAll(root.Path() / "Sound" / "bad.wav", "RIFF");
    AudioClipLibrary library(root.Path());
    try {
        library.LoadAll("Sound");
        ADD_FAILURE() << "no error";
    } catch (const ClipError& error) {
        // Only the end of the message is fixed, as the temporary folder's path comes before it.
        EXPECT_THAT(error.what(), HasSubstr("bad.wav: not a RIFF/WAVE file"));
    }
}

} // namespace
} // namespace engine::audio

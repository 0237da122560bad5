/*
 * Runs the game's sound effects and layered stage music on a recording audio system, with short
 * generated clips and time that the tests move by hand. Frame moves real time, the audio clock,
 * component updates and tasks together, while Steps moves only the manual tweens, so a fade can
 * finish without the music advancing. Sound tests spawn from a pool, call Play, then read what was
 * recorded and whether the pool still counts the sound as active. Music tests create a player with
 * StartPlayer and change settings, progress or the scene to see its layers react.
 */
#include "game/frame/SettingsState.h"
#include "game/model/assets/StageMusicSO.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/shared/SceneLoadMessage.h"
#include "game/world/audio/GameAssetsBP.h"
#include "game/world/audio/GameSoundBehavior.h"
#include "game/world/audio/MusicBP.h"
#include "game/world/audio/MusicLayerBehavior.h"
#include "game/world/audio/MusicPlayer.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/game/rules/RulesTestStage.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavFile.h"

#include <gmock/gmock.h>

namespace App {
namespace {

using engine::audio::testing::WavShape;
using engine::audio::testing::WriteWav;

// A real stage on fixture content, with a content folder of short clips and the silent backend.
class SoundAndMusicTest : public ::testing::Test {
protected:
    SoundAndMusicTest() {
        // 11025 frames at 22050 a second make each sound 0.5 s long; the lengths and end times
        // expected below rest on that.
        for (std::string_view name : GameSoundClipNames) {
            WriteWav(_content.Path() / "Sound" / (std::string(name) + ".wav"), {22050, 1, 16, 1, 11025});
        }
        // 66150 frames make each track 3 s long, so half a second after their start the layers are
        // still in their first pass.
        for (const char* name :
             {"music_pause", "music_stage1", "music_stage2", "music_stage3", "music_tutorial"}) {
            WriteWav(_content.Path() / "Music" / (std::string(name) + ".wav"), {22050, 1, 16, 1, 66150});
        }
        // The container gets the fixture's own audio system and clip library, so whatever the game
        // plays shows up in audio.Played(). GameAssetsBP is the real class and works on the clips
        // written above.
        stage.Extra = [this](engine::di::Container& c) {
            c.Bind<engine::audio::AudioSystem>().FromInstance(audio);
            c.Bind<engine::audio::AudioClipLibrary>().FromInstance(clips);
            c.Bind<IGameAssetsBP>().To<GameAssetsBP>().AsSingle();
        };
        audio.SetRecording(true);
    }

    // One frame of the given length: real time, the audio clock, the scene's updates, due tasks.
    void Frame(double seconds = 1.0 / 60.0) {
        // Frames.Advance takes the running total, while the audio system, the scene and the tasks
        // take the length of this one frame.
        _now += seconds;
        stage.Frames.Advance(_now);
        audio.Advance(seconds);
        // Pending starts run before the updates, and tasks come last, so a due task finds the
        // audio clock and the components already moved on.
        stage.Scene().RunPendingStarts();
        stage.Scene().RunUpdates({static_cast<float>(seconds), static_cast<float>(seconds), 0});
        stage.Tasks.Update(seconds, seconds);
    }
    void Frames(double seconds) {
        // Rounds to whole frames at 60 a second: 0.7 s gives 42 frames, 0.1 s gives 6, and 0 runs
        // none.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
            Frame();
        }
    }
    // Fades run on the manual tween channel, one simulation step at a time.
    void Steps(float seconds) {
        // 90 steps make a second, so 1.5 s is 135 steps. The audio clock and the tasks stand still
        // meanwhile.
        for (int i = 0; i < static_cast<int>(seconds * 90.0f + 0.5f); ++i) {
            stage.Tweens.ManualUpdate();
        }
    }

    GameSoundBehavior::Pool& Sounds() { return stage.Get<GameSoundBehavior::Pool>(); }
    SettingsState& Settings() { return stage.Get<SettingsState>(); }

    // Must stay above clips, whose initializer reads this folder's path; members are built in the
    // order they are declared.
    tests::support::TempFolder _content;
    double _now = 0.0;

public:
    // audio and clips stand before stage so that stage is destroyed first, while the two objects
    // its container refers to still exist.
    engine::audio::AudioSystem audio;
    engine::audio::AudioClipLibrary clips{_content.Path()};
    Tests::RulesTestStage stage;
};

TEST_F(SoundAndMusicTest, ASoundPlaysAndReturnsToItsPoolWhenItEnds) {
    bool started = false;
    bool completed = false;
    GameSoundBehavior& sound = Sounds()
                                   .Spawn(GameSoundType::ButtonTap)
                                   .SetDelay(0.25f)
                                   .SetOnStart([&] { started = true; })
                                   .SetOnCompleted([&] { completed = true; })
                                   .Play();
    // The start callback fires inside Play, without waiting for the 0.25 s delay or for a frame.
    EXPECT_TRUE(started);
    EXPECT_EQ(sound.Object().Name(), "GameSoundBehavior");
    EXPECT_FLOAT_EQ(sound.SoundLength(), 0.5f);
    ASSERT_EQ(audio.Played().size(), 1u);
    EXPECT_EQ(audio.Played()[0].Clip, "button_tap");
    // No frame has run yet, so the audio clock is at 0 and the start time equals the delay alone.
    EXPECT_DOUBLE_EQ(audio.Played()[0].StartTime, 0.25);
    EXPECT_FLOAT_EQ(audio.Played()[0].SpatialBlend, 0.0f);
    EXPECT_FLOAT_EQ(audio.Played()[0].Volume, 1.0f);

    Frames(0.7); // delay + length is 0.75 s
    EXPECT_TRUE(Sounds().IsActive(sound));
    EXPECT_FALSE(completed);
    // 42 and 6 frames bring the clock to 0.8 s, just past the end at 0.75 s.
    Frames(0.1);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(Sounds().IsActive(sound));
    EXPECT_FALSE(sound.Object().ActiveSelf());
}

TEST_F(SoundAndMusicTest, APositionedSoundIsFully3DWithLinearRollOff) {
    // Passing a position is what makes the sound 3D; the button tap above, spawned without one,
    // has a spatial blend of 0. These settings are in place after Spawn, before Play is called.
    GameSoundBehavior& sound = Sounds().Spawn(GameSoundType::CrusherStart, {4.0f, 0.0f, 2.0f});
    const engine::audio::AudioSource& source = *sound.Source();
    EXPECT_FLOAT_EQ(source.SpatialBlend, 1.0f);
    EXPECT_EQ(source.Rolloff, engine::audio::RolloffMode::Linear);
    EXPECT_FLOAT_EQ(source.MinDistance, 1.0f);
    EXPECT_FLOAT_EQ(source.MaxDistance, 100.0f);
    EXPECT_FLOAT_EQ(source.DopplerLevel, 0.0f);
    EXPECT_FLOAT_EQ(source.Volume(), 1.0f);
    EXPECT_EQ(sound.GetTransform().Position(), glm::vec3(4.0f, 0.0f, 2.0f));
}

TEST_F(SoundAndMusicTest, MissionCompleteIsThrottledToOnceASecond) {
    // Moves the clock to 2.0 s, so the first request doesn't fall within the first second of the
    // clock.
    Frames(2.0);
    const struct {
        double After; // seconds since the previous request
        bool Plays;
    } requests[] = {{0.0, true}, {0.5, false}, {0.7, true}, {0.5, false}, {0.0, false}};
    for (const auto& request : requests) {
        Frames(request.After);
        // Cleared after the frames, so the count below holds this request alone.
        audio.ClearPlayed();
        GameSoundBehavior& sound = Sounds().Spawn(GameSoundType::MissionComplete).SetVolume(0.5f).Play();
        EXPECT_EQ(audio.Played().size(), request.Plays ? 1u : 0u) << "at " << request.After;
        // A refused sound is already back in its pool when Play returns; the reference may still
        // be compared, but the caller no longer owns the sound.
        EXPECT_EQ(Sounds().IsActive(sound), request.Plays);
    }
    // Other types are never throttled.
    audio.ClearPlayed();
    Sounds().Spawn(GameSoundType::ButtonTap).Play();
    Sounds().Spawn(GameSoundType::ButtonTap).Play();
    EXPECT_EQ(audio.Played().size(), 2u);
}

TEST_F(SoundAndMusicTest, TheSoundSwitchMutesAndHoldsPlayedSounds) {
    GameSoundBehavior& playing = Sounds().Spawn(GameSoundType::CustomerPaid).Play();
    GameSoundBehavior& never = Sounds().Spawn(GameSoundType::Focus); // never set a volume
    // Acts on sounds already spawned: the playing one drops to volume 0 at once, without a frame.
    Settings().SoundEnabled.Set(false);
    EXPECT_FLOAT_EQ(playing.Source()->Volume(), 0.0f);

    bool started = false;
    audio.ClearPlayed();
    GameSoundBehavior& muted =
        Sounds().Spawn(GameSoundType::BuyItem).SetOnStart([&] { started = true; }).Play();
    // A muted Play still reports its start, so callers that wait for the callback are not held up
    // by the switch.
    EXPECT_TRUE(started);
    EXPECT_TRUE(audio.Played().empty());
    // Four times the clip length, so only the switch can be keeping the sound active.
    Frames(2.0);
    EXPECT_TRUE(Sounds().IsActive(muted)); // played, held until the sound is back

    Settings().SoundEnabled.Set(true);
    // Switching back on restores full volume even for a sound that was never given one.
    EXPECT_FLOAT_EQ(never.Source()->Volume(), 1.0f);
    EXPECT_TRUE(Sounds().IsActive(muted));
    // Held sounds are released by the next frame, not by the switch itself.
    Frame();
    EXPECT_FALSE(Sounds().IsActive(muted));
    EXPECT_FALSE(Sounds().IsActive(playing));
    EXPECT_TRUE(Sounds().IsActive(never)); // not played: its owner still has it
}

TEST_F(SoundAndMusicTest, ALoopingSoundStaysWithItsOwner) {
    Settings().SoundEnabled.Set(false);
    // Started while muted, so the loop has to remember both its volume of 0.6 and that it should
    // be running once the sound returns.
    GameSoundBehavior& loop =
        Sounds().Spawn(GameSoundType::CrusherCrushing, {}).SetLoop(true).SetVolume(0.6f).Play();
    Frames(1.0);
    Settings().SoundEnabled.Set(true);
    // Six clip lengths; a sound without looping would have ended and gone back to its pool.
    Frames(3.0);
    EXPECT_TRUE(Sounds().IsActive(loop));
    EXPECT_TRUE(loop.Source()->IsPlaying());
    EXPECT_FLOAT_EQ(loop.Source()->Volume(), 0.6f);
    // A loop has no end of its own, so its owner must despawn it, and that also stops the source.
    Sounds().Despawn(loop);
    EXPECT_FALSE(loop.Source()->IsPlaying());
}

TEST_F(SoundAndMusicTest, ASoundClipNoTypeKnowsStopsTheLibrary) {
    WriteWav(_content.Path() / "Sound" / "kazoo.wav", {});
    EXPECT_THROW(
        {
            try {
                // Building the library is enough to find the stray file; no sound has to be
                // requested.
                GameAssetsBP library(clips);
            } catch (const engine::audio::ClipError& error) {
                EXPECT_THAT(error.what(), ::testing::HasSubstr("Sound/kazoo.wav"));
                // Passed on so that EXPECT_THROW sees the exception; the inner catch is there only
                // to check that the message names the file.
                throw;
            }
        },
        engine::audio::ClipError);
}

class MusicTest : public SoundAndMusicTest {
protected:
    // The component is added by hand, so the container has to inject it explicitly. With music
    // enabled, its layers exist as soon as this returns, before any frame.
    MusicPlayer& StartPlayer() {
        auto& player = stage.Scene().CreateObject("MusicPlayer").AddComponent<MusicPlayer>();
        stage.Container().InjectInto(player);
        return player;
    }
    // Indices 0 to 2 are the game layers, 3 is pause and 4 is tutorial. With music off the list is
    // empty and at() throws.
    MusicLayerBehavior& Layer(MusicPlayer& player, std::size_t i) { return *player.MusicLayers().at(i); }
    float Volume(MusicPlayer& player, std::size_t i) { return Layer(player, i).Source().Volume(); }
    Upgrades::UpgradeState& Upgrades() { return stage.Get<Upgrades::UpgradeState>(); }
};

TEST_F(MusicTest, TheGameLayersFollowTheStageProgress) {
    MusicPlayer& player = StartPlayer();
    ASSERT_EQ(player.MusicLayers().size(), 5u);
    EXPECT_EQ(Layer(player, 0).Object().Name(), "layer1");
    EXPECT_EQ(Layer(player, 3).Object().Name(), "pause");
    // Only the three game layers are kept in step; pause and tutorial are left out.
    ASSERT_EQ(player.SyncedTracks().size(), 3u);

    const struct {
        float Progress;
        float Layer1, Layer2, Layer3;
    } cases[] = {{0.0f, 0.8f, 0.0f, 0.0f},  {0.15f, 0.8f, 0.5f, 0.0f}, {0.3f, 0.8f, 0.8f, 0.0f},
                 {0.45f, 0.8f, 0.8f, 0.5f}, {0.6f, 0.8f, 0.8f, 0.8f},  {1.0f, 0.8f, 0.8f, 0.8f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Progress);
        Upgrades().StageProgressRx.Set(c.Progress);
        // Volumes move by fades, so each row needs its tween steps before it is read. The player
        // is kept between rows, and each fade starts from the previous volumes.
        Steps(3.0f);
        EXPECT_NEAR(Volume(player, 0), c.Layer1, 1e-4);
        EXPECT_NEAR(Volume(player, 1), c.Layer2, 1e-4);
        EXPECT_NEAR(Volume(player, 2), c.Layer3, 1e-4);
        EXPECT_FLOAT_EQ(Volume(player, 3), 0.0f);
        EXPECT_FLOAT_EQ(Volume(player, 4), 0.0f);
    }
}

TEST_F(MusicTest, TheStagesMusicNamesTheClipsOfTheGameLayers) {
    // Copies the names out, so the result stays valid after a temporary MusicBP passed in is gone.
    // A layer without a clip shows as an empty string.
    const auto clipsOf = [](const MusicBP& music) {
        std::vector<std::string> names;
        for (const AudioLayerBP& layer : music.AllLayersBP()) {
            names.push_back(layer.AudioClip != nullptr ? layer.AudioClip->Name : "");
        }
        return names;
    };
    EXPECT_THAT(clipsOf(MusicBP(clips, nullptr)), ::testing::ElementsAre("music_stage1", "music_stage2", "music_stage3",
                                                                         "music_pause", "music_tutorial"))
        << "a stage without music of its own plays the first stage's";
    AppData::StageMusicSO county;
    // The stage's names lack the music_ prefix that the clip names carry. The order is shuffled so
    // that a layer ignoring its field would show.
    county.Layer1 = "stage2";
    county.Layer2 = "stage3";
    county.Layer3 = "stage1";
    const MusicBP music(clips, &county);
    EXPECT_THAT(clipsOf(music), ::testing::ElementsAre("music_stage2", "music_stage3", "music_stage1", "music_pause",
                                                       "music_tutorial"));
    EXPECT_EQ(music.AllLayersBP()[0].Name, "layer1");
    EXPECT_FALSE(music.AllLayersBP()[0].UsingOffset) << "the stage's lead plays from the start";
    EXPECT_TRUE(music.AllLayersBP()[1].UsingOffset);
}

TEST_F(MusicTest, TheGameLayersStartTogetherTwoSecondsAfterTheSwitch) {
    Settings().MusicEnabled.Set(false);
    MusicPlayer& player = StartPlayer();
    EXPECT_TRUE(player.MusicLayers().empty());
    // Puts the clock at 0.3 s, so a start time counted from zero would differ from one counted
    // from the switch.
    Frames(0.3);
    audio.ClearPlayed();
    Settings().MusicEnabled.Set(true);
    // The three starts are recorded at the moment of the switch but scheduled for 0.3 + 2 = 2.3 s.
    ASSERT_EQ(audio.Played().size(), 3u);
    for (const auto& played : audio.Played()) {
        EXPECT_NEAR(played.StartTime, 2.3, 1e-9);
    }
    // The clock is now at 2.8 s, half a second into the three tracks.
    Frames(2.5);
    for (MusicLayerBehavior* track : player.SyncedTracks()) {
        EXPECT_TRUE(track->Source().IsPlaying());
        EXPECT_EQ(track->TimeSamples(), player.SyncedTracks()[0]->TimeSamples());
    }
    EXPECT_FALSE(Layer(player, 3).Source().IsPlaying());

    // Switched off: every layer goes back.
    auto& pool = stage.Get<MusicLayerBehavior::Pool>();
    Settings().MusicEnabled.Set(false);
    EXPECT_TRUE(player.MusicLayers().empty());
    EXPECT_TRUE(player.SyncedTracks().empty());
    EXPECT_EQ(pool.NumActive(), 0u);
    // All five layers are returned to the pool for reuse, pause and tutorial included.
    EXPECT_EQ(pool.NumInactive(), 5u);
}

TEST_F(MusicTest, AfterFiveSecondsTheGameLayersArePutOnOneSample) {
    MusicPlayer& player = StartPlayer();
    Frames(2.5);
    // Pushes one track off the others on purpose, so there is a difference for the later sync to
    // remove.
    player.SyncedTracks()[1]->Sync(1000);
    ASSERT_NE(player.SyncedTracks()[1]->TimeSamples(), player.SyncedTracks()[0]->TimeSamples());
    // 2.5 + 2.6 = 5.1 s since the player started, just past the sync at five seconds.
    Frames(2.6);
    EXPECT_EQ(player.SyncedTracks()[1]->TimeSamples(), player.SyncedTracks()[0]->TimeSamples());
    EXPECT_EQ(player.SyncedTracks()[2]->TimeSamples(), player.SyncedTracks()[0]->TimeSamples());
}

TEST_F(MusicTest, TheOptionsScreenSwapsTheGameLayersForThePauseLayer) {
    MusicPlayer& player = StartPlayer();
    Frames(2.5);
    MusicLayerBehavior& pause = Layer(player, 3);
    Settings().Settings.Set(true);
    EXPECT_TRUE(pause.Source().IsPlaying());
    Steps(1.5f);
    EXPECT_NEAR(Volume(player, 0), 0.4f, 1e-3);  // halfway down its 3 s fade
    EXPECT_NEAR(Volume(player, 3), 0.15f, 1e-3); // 1.5 s into its 5 s fade to 0.5
    Steps(3.5f);
    EXPECT_NEAR(Volume(player, 0), 0.0f, 1e-4);
    EXPECT_NEAR(Volume(player, 3), 0.5f, 1e-4);
    EXPECT_TRUE(Layer(player, 0).Source().IsPlaying()); // game layers keep running, silent

    Settings().Settings.Set(false);
    // The pause layer stops at once on closing, while the game layers need their 3 s fade to come
    // back.
    EXPECT_FALSE(pause.Source().IsPlaying());
    Steps(3.0f);
    EXPECT_NEAR(Volume(player, 0), 0.8f, 1e-4);
}

TEST_F(MusicTest, APauseLayerSpawnedWhileTheOptionsAreOpenStartsAtOnce) {
    Settings().MusicEnabled.Set(false);
    MusicPlayer& player = StartPlayer();
    // Opened before the music is switched on, so the new pause layer gets no later change to react
    // to and must read the current value when it spawns.
    Settings().Settings.Set(true);
    Settings().MusicEnabled.Set(true); // the music switch is on the options screen
    EXPECT_TRUE(Layer(player, 3).Source().IsPlaying());
}

TEST_F(MusicTest, AStageSwitchEndsThePlayer) {
    MusicPlayer& player = StartPlayer();
    stage.Bus.Publish(Quillaret::Common::SceneLoadMessage{});
    EXPECT_TRUE(player.MusicLayers().empty());
    // Off and on again would normally bring the layers back, as in the switch test; after the
    // message the player no longer listens.
    Settings().MusicEnabled.Set(false);
    Settings().MusicEnabled.Set(true);
    EXPECT_TRUE(player.MusicLayers().empty());
    Frames(6.0); // the cancelled sync step ends quietly
    EXPECT_EQ(stage.Tasks.DetachedCount(), 0u);
}

// The layer lives in a bare scene without injection, so CalculateVolume works from its public
// fields alone. With both offsets at 0.3 there is no width to ramp over: 0.3 itself is still
// silent, 0.31 gives the full 0.8, and Paused overrides either.
TEST(MusicLayerRuleTest, EqualOffsetsMakeALayerAStep) {
    engine::core::Scene scene("Rules");
    MusicLayerBehavior& layer = scene.CreateObject("layer").AddComponent<MusicLayerBehavior>();
    layer.UsingOffset = true;
    layer.MaxVolume = 0.8f;
    layer.GameProgressOffsetStart = 0.3f;
    layer.GameProgressOffsetEnd = 0.3f;
    layer.GameProgress = 0.3f;
    EXPECT_FLOAT_EQ(layer.CalculateVolume(), 0.0f);
    layer.GameProgress = 0.31f;
    EXPECT_FLOAT_EQ(layer.CalculateVolume(), 0.8f);
    layer.Paused = true;
    EXPECT_FLOAT_EQ(layer.CalculateVolume(), 0.0f);
}

} // namespace
} // namespace App

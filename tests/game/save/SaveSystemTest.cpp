/*
 * Checks what the saver writes, when it writes and when it must stop, through real files in a
 * temporary folder. Fake sources stand for the live game; the saver copies their values into the
 * tree held by one SaveState and writes that tree out. Tests drive it by calling SaveAll, by
 * stepping the scheduler or by raising pause, quit and stage-switch events, then read the file
 * back through a second SaveState. The saver hooks itself up on construction, so a test builds it
 * before it steps time or raises events.
 */
#include "game/save/SaveSystem.h"

#include "game/frame/SettingsState.h"
#include "game/model/assets/StageSO.h"
#include "game/records/IGameClockSaveSource.h"
#include "game/records/IPerksSaveSource.h"
#include "game/records/IStageMoneySource.h"
#include "game/records/IStageRecordWriter.h"
#include "game/records/SaveState.h"
#include "game/shared/IdGenerator.h"
#include "game/shared/SceneLoadMessage.h"
#include "tests/game/records/SaveTestSupport.h"

#include "engine/app/AppEvents.h"
#include "engine/app/DataFolder.h"
#include "engine/app/FixedStepClock.h"
#include "engine/async/Scheduler.h"
#include "engine/io/Log.h"
#include "engine/io/SaveError.h"
#include "engine/rx/MessageBus.h"

#include <gtest/gtest.h>

#include <memory>

namespace App::Save::Tests {
namespace {

using engine::time::DateTime;

struct FakeClockSource final : IGameClockSaveSource {
    DateTime LastTimeGameLaunched() const override { return Launched; }
    DateTime LastTimeRewarded() const override { return Rewarded; }
    DateTime LastTimeRewardedOfflineEarnings() const override { return Offline; }
    double TotalHoursPlayed() const override { return Hours; }
    // The three dates differ, so a save that mixed up two of them would fail the field-by-field
    // comparison.
    DateTime Launched = DateTime::FromParts(2026, 3, 14, 9);
    DateTime Rewarded = DateTime::FromParts(2026, 3, 13, 10);
    DateTime Offline = DateTime::FromParts(2026, 3, 12, 11);
    double Hours = 7.25;
};

struct FakePerks final : IPerksSaveSource {
    std::int32_t Gems() const override { return GemCount; }
    std::int32_t ClaimedDailyRewards() const override { return 4; }
    std::int32_t OfflineIncomePerHour() const override { return 1500; }
    std::vector<CardSD> PurchasedCards() const override { return Cards; }
    std::int32_t GemCount = 40;
    std::vector<CardSD> Cards{{"EagleEye", 2, 0.5f}};
};

struct FakeMoney final : IStageMoneySource {
    float Money() const override { return Value; }
    float Value = 4321.5f;
};

// Stands for a feature state that owns some of the stage record's lists.
struct UpgradesWriter final : IStageRecordWriter {
    void Write(StageSD& stage) override {
        if (Fail) {
            // Throws before touching the record or the counter, so Writes counts completed calls
            // only.
            throw std::runtime_error("upgrade state gone");
        }
        stage.Upgrades = Upgrades;
        ++Writes;
    }
    std::vector<UpgradeSD> Upgrades{{2, "CheckoutCashier_1"}};
    int Writes = 0;
    bool Fail = false;
};

// State and saver are built on first use, which lets a test change options or fakes beforehand.
// The saver is declared last and so destroyed first, while the objects it was given still exist.
class SaveSystemRun : public ::testing::Test {
protected:
    SaveSystemRun() { stage.Name = "Desert"; }

    SaveState& State() {
        if (!saveState) {
            saveState = std::make_unique<SaveState>(stateLogger, config, ids, dataFolder, clock, options);
        }
        return *saveState;
    }
    SaveSystem& Saver() {
        if (!saver) {
            saver = std::make_unique<SaveSystem>(logger, ids, State(), stage, settings, scheduler, appEvents,
                                                 bus, &clockSource, &perks, &money);
            saver->AddStageRecordWriter(upgrades);
        }
        return *saver;
    }
    // The tree as the next start reads it.
    SaveGameSD Reloaded() {
        // A separate logger and id generator keep this read from changing the counters and log
        // lines the test is checking. The tree is returned by value, so it outlives the temporary
        // SaveState.
        RecordingLogger quiet;
        App::IdGenerator otherIds;
        return SaveState(quiet, config, otherIds, dataFolder, clock).SaveGameData();
    }
    bool Saved() const { return std::filesystem::exists(folder.Path() / "SaveFile.json"); }
    void Frames(double seconds, double step = 0.25) {
        // The small tolerance stops rounding in the running sum from adding an extra step: 59.75
        // seconds at 0.25 gives exactly 239 updates. Scaled and real time advance together here.
        for (double done = 0.0; done + 1e-9 < seconds; done += step) {
            scheduler.Update(step, step);
        }
    }

    TempFolder folder;
    engine::app::DataFolder dataFolder{folder.Path()};
    engine::time::FakeClock clock{TestNow()};
    SaveGameConfig config{{"Yard", "Desert"}};
    App::IdGenerator ids;
    RecordingLogger stateLogger;
    RecordingLogger logger;
    engine::io::SaveFileOptions options;
    AppData::StageSO stage;
    engine::app::FixedStepClock fixedSteps;
    App::SettingsState settings{fixedSteps, false, true};
    engine::async::Scheduler scheduler;
    engine::app::AppEvents appEvents;
    engine::rx::MessageBus bus;
    FakeClockSource clockSource;
    FakePerks perks;
    FakeMoney money;
    UpgradesWriter upgrades;
    std::unique_ptr<SaveState> saveState;
    std::unique_ptr<SaveSystem> saver;
};

TEST_F(SaveSystemRun, SaveAllCopiesTheLiveStateIntoTheTreeAndWritesIt) {
    Saver();
    ASSERT_TRUE(Saver().SaveAll());
    const SaveGameSD tree = Reloaded();
    EXPECT_EQ(tree.Settings, SettingsSD(false, true));
    EXPECT_EQ(tree.General.LastLaunchedDate, clockSource.Launched);
    EXPECT_EQ(tree.General.HoursPlayed, 7.25);
    // The save itself takes an id, the first one from a fresh generator.
    EXPECT_EQ(tree.General.LastIdGenerated, 1);
    EXPECT_EQ(tree.General.InstallDate, TestNow()); // only the game clock writes it
    EXPECT_EQ(tree.Perks.Gems, 40);
    EXPECT_EQ(tree.Perks.ClaimedDailyRewards, 4);
    EXPECT_EQ(tree.Perks.OfflineIncomePerHour, 1500);
    EXPECT_EQ(tree.Perks.LastDailyRewardDate, clockSource.Rewarded);
    EXPECT_EQ(tree.Perks.LastOfflineRewardDate, clockSource.Offline);
    EXPECT_EQ(tree.Perks.Cards, perks.Cards);
    EXPECT_EQ(tree.StageSettings.LastStage, "Desert");
    EXPECT_EQ(tree.StageSettings.UnlockedStages, (std::vector<std::string>{"Yard", "Desert"}));
    EXPECT_EQ(tree.Stages.Find("Desert")->Money, 4321.5f);
    EXPECT_EQ(tree.Stages.Find("Desert")->Upgrades, upgrades.Upgrades);
    // Only the current stage's record is refilled.
    EXPECT_EQ(*tree.Stages.Find("Yard"), StageSD{});
    EXPECT_TRUE(logger.Contains("Info", "Game Saved In Folder: " + folder.Path().string()));
    // The tree in memory is the one that was written.
    EXPECT_EQ(State().SaveGameData(), tree);
}

TEST_F(SaveSystemRun, EverySaveUsesUpAnIdAndARestartContinuesAboveIt) {
    Saver();
    // Takes id 1 by hand, so the first save uses 2, the second 3, and the restarted generator
    // hands out 4.
    ids.GenerateId();
    Saver().SaveAll();
    EXPECT_EQ(Reloaded().General.LastIdGenerated, 2);
    Saver().SaveAll();
    EXPECT_EQ(Reloaded().General.LastIdGenerated, 3);
    // Saving the same stage twice does not list it twice.
    EXPECT_EQ(Reloaded().StageSettings.UnlockedStages, (std::vector<std::string>{"Yard", "Desert"}));

    App::IdGenerator restarted;
    RecordingLogger quiet;
    SaveState again(quiet, config, restarted, dataFolder, clock);
    EXPECT_FALSE(again.FirstInstall().Value());
    EXPECT_EQ(restarted.GenerateId(), 4);
}

TEST_F(SaveSystemRun, AutosavesEveryMinuteOfScaledTimeAndNotBefore) {
    Saver();
    // One step short of the minute; the single 0.25 step further down completes it.
    Frames(59.75);
    EXPECT_FALSE(Saved());
    // Real time alone does not count.
    scheduler.Update(0.0, 30.0);
    EXPECT_FALSE(Saved());
    Frames(0.25);
    EXPECT_TRUE(Saved());
    EXPECT_EQ(upgrades.Writes, 1);
    EXPECT_TRUE(logger.Contains("Trace", "AutoSaved"));
    // The next minute is counted from the autosave that just ran, so 59.75 seconds more are again
    // one step short.
    Frames(59.75);
    EXPECT_EQ(upgrades.Writes, 1);
    Frames(0.25);
    EXPECT_EQ(upgrades.Writes, 2);
}

TEST_F(SaveSystemRun, SavesWhenPausedButNotWhenResumedAndWhenQuitting) {
    Saver();
    // The save happens inside the notification: no frame is run before the count is checked.
    appEvents.NotifyPause(true);
    EXPECT_EQ(upgrades.Writes, 1);
    appEvents.NotifyPause(false);
    EXPECT_EQ(upgrades.Writes, 1);
    appEvents.RequestQuit();
    EXPECT_EQ(upgrades.Writes, 2);
    EXPECT_TRUE(Saved());
}

TEST_F(SaveSystemRun, StageSwitchSavesFirstAndTheLeftStageNeverWritesAgain) {
    Saver();
    money.Value = 10.0f;
    ASSERT_TRUE(Saver().SaveAll());
    // The message ends this saver's work but writes nothing itself, which is why the explicit save
    // comes before it and the write count stays at one.
    bus.Publish(Quillaret::Common::SceneLoadMessage{});
    EXPECT_FALSE(Saver().StageActive());

    // A value that differs from the saved 10 would show up in the file if any of the later
    // triggers still wrote. The 120 seconds cover two autosave intervals.
    money.Value = 99.0f;
    Frames(120.0);
    appEvents.NotifyPause(true);
    appEvents.RequestQuit();
    EXPECT_FALSE(Saver().SaveAll());
    EXPECT_EQ(upgrades.Writes, 1);
    EXPECT_EQ(Reloaded().Stages.Find("Desert")->Money, 10.0f);
    // The autosave wait is gone from the scheduler, not just ignored when it fires.
    EXPECT_EQ(scheduler.PendingWaitCount(), 0u);
}

TEST_F(SaveSystemRun, NextStagesSaverWritesIntoTheSameTree) {
    Saver().SaveAll();
    bus.Publish(Quillaret::Common::SceneLoadMessage{});
    AppData::StageSO yard;
    yard.Name = "Yard";
    FakeMoney yardMoney;
    yardMoney.Value = 5.0f;
    perks.GemCount = 41;
    // Both savers share one SaveState, so Desert's record survives from the first save while the
    // perks, which belong to no stage, take the new value.
    SaveSystem next(logger, ids, State(), yard, settings, scheduler, appEvents, bus, &clockSource, &perks,
                    &yardMoney);
    ASSERT_TRUE(next.SaveAll());
    const SaveGameSD tree = Reloaded();
    EXPECT_EQ(tree.StageSettings.LastStage, "Yard");
    EXPECT_EQ(tree.Perks.Gems, 41);
    EXPECT_EQ(tree.Stages.Find("Yard")->Money, 5.0f);
    EXPECT_EQ(tree.Stages.Find("Desert")->Money, 4321.5f);
}

TEST_F(SaveSystemRun, FailedSaveIsLoggedKeepsTheOldFileAndTheLoopGoesOn) {
    int failures = 0;
    // Set before State() is first called, because options are handed over when the SaveState is
    // built. With failures at 0 the hook lets writes through; at 1 it breaks exactly one write,
    // then counts back to 0.
    options.OnWriteStep = [&failures](engine::io::SaveWriteStep step) {
        if (step == engine::io::SaveWriteStep::TemporaryPartlyWritten && failures > 0) {
            --failures;
            throw engine::io::SaveError("disk full");
        }
    };
    // Puts a good file in place without the saver, so there is something for the failed write to
    // leave untouched.
    State().Settings().Save(State().SaveGameData());
    const std::string before = ReadAll(folder.Path() / "SaveFile.json");
    failures = 1;

    Saver();
    engine::io::ScopedLogCapture engineLog;
    Frames(60.0);
    EXPECT_TRUE(logger.Contains("Error", "disk full"));
    EXPECT_EQ(ReadAll(folder.Path() / "SaveFile.json"), before);
    EXPECT_TRUE(folder.Names("SaveFile.json.tmp").empty());

    // The failed autosave did not end the loop: the next one comes a minute later and succeeds, as
    // the hook's count is used up.
    Frames(60.0);
    EXPECT_EQ(Reloaded().Stages.Find("Desert")->Money, 4321.5f);
}

TEST_F(SaveSystemRun, FailingSourceIsLoggedAndDoesNotStopLaterSaves) {
    Saver();
    upgrades.Fail = true;
    EXPECT_FALSE(Saver().SaveAll());
    EXPECT_TRUE(logger.Contains("Error", "upgrade state gone"));
    // The writer throws while the tree is being filled, so nothing reaches the disk.
    EXPECT_FALSE(Saved());
    upgrades.Fail = false;
    EXPECT_TRUE(Saver().SaveAll());
}

TEST_F(SaveSystemRun, UnboundSourcesLeaveTheirFieldsAsRead) {
    SaveSystem bare(logger, ids, State(), stage, settings, scheduler, appEvents, bus, nullptr, nullptr,
                    nullptr);
    // Set straight in the tree, so it can only reach the file if the saver leaves perks alone when
    // it has no source for them.
    State().SaveGameData().Perks.Gems = 17;
    ASSERT_TRUE(bare.SaveAll());
    const SaveGameSD tree = Reloaded();
    EXPECT_EQ(tree.Perks.Gems, 17);
    EXPECT_EQ(tree.Stages.Find("Desert")->Money, StageSD::StartMoney);
    EXPECT_EQ(tree.General.LastLaunchedDate, TestNow());
    EXPECT_EQ(tree.StageSettings.LastStage, "Desert");
}

TEST_F(SaveSystemRun, DestroyedSaverLeavesNoWaitOrHookBehind) {
    Saver();
    saver.reset();
    // Runs past the minute, so a wait left behind by the destroyed saver would have fired.
    Frames(61.0);
    appEvents.NotifyPause(true);
    EXPECT_FALSE(Saved());
    EXPECT_EQ(scheduler.PendingWaitCount(), 0u);
}

} // namespace
} // namespace App::Save::Tests

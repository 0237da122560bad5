#include "game/records/SaveState.h"

#include "game/shared/IdGenerator.h"
#include "tests/game/records/SaveTestSupport.h"

#include "engine/app/DataFolder.h"
#include "engine/io/Log.h"
#include "engine/io/SaveError.h"

#include <gtest/gtest.h>

#include <memory>

namespace App::Save::Tests {
namespace {

class SaveStateLoading : public ::testing::Test {
protected:
    std::unique_ptr<SaveState> Start(engine::io::SaveFileOptions options = {}) {
        logger.Lines.clear();
        ids = App::IdGenerator();
        return std::make_unique<SaveState>(logger, config, ids, dataFolder, clock, std::move(options));
    }
    std::filesystem::path File() const { return folder.Path() / "SaveFile.json"; }
    void Install(const std::string& fixture) { std::filesystem::copy_file(FixturePath(fixture), File()); }

    TempFolder folder;
    engine::app::DataFolder dataFolder{folder.Path()};
    engine::time::FakeClock clock{TestNow()};
    SaveGameConfig config{{"Yard", "Desert", "Arctic"}};
    RecordingLogger logger;
    App::IdGenerator ids;
};

TEST_F(SaveStateLoading, FirstStartHasTheNewTreeAndHandsOutIdOne) {
    auto state = Start();
    EXPECT_TRUE(state->FirstInstall().Value());
    EXPECT_EQ(state->SaveGameData(), SaveGameSD(config, clock));
    EXPECT_EQ(state->LoadedFrom(), engine::io::LoadSource::Default);
    EXPECT_FALSE(state->CanCollectDailyReward.Value());
    EXPECT_FALSE(state->CollectedDailyReward.Value());
    EXPECT_EQ(ids.GenerateId(), 1);
    EXPECT_TRUE(logger.Lines.empty());
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(SaveStateLoading, SavedTreeIsReadBackOnTheNextStart) {
    SaveGameSD saved = SampleTree(clock);
    Start()->Settings().Save(saved);
    auto state = Start();
    EXPECT_FALSE(state->FirstInstall().Value());
    EXPECT_EQ(state->LoadedFrom(), engine::io::LoadSource::File);
    // The configured stage the file lacks is added with new-stage values; the file's stages stay.
    saved.Stages.GetOrAdd("Arctic");
    EXPECT_EQ(state->SaveGameData(), saved);
}

TEST_F(SaveStateLoading, IdsContinueAboveEveryIdInTheFileAndRecordsAreChecked) {
    Install("ids-and-checks.json");
    auto state = Start();
    EXPECT_EQ(ids.GenerateId(), 62); // the largest id is the part 61, above the counter's 10
    EXPECT_TRUE(logger.Contains("Warning", "ids continue above them"));

    const SaveGameSD& tree = state->SaveGameData();
    EXPECT_EQ(tree.General.HoursPlayed, 3.5);
    EXPECT_EQ(tree.StageSettings.LastStage, "Desert");
    std::vector<std::string> stages;
    for (const auto& [name, stage] : tree.Stages) {
        stages.push_back(name);
    }
    EXPECT_EQ(stages, (std::vector<std::string>{"Desert", "Retired", "Yard", "Arctic"}));
    EXPECT_EQ(*tree.Stages.Find("Yard"), StageSD{});

    const StageSD& desert = *tree.Stages.Find("Desert");
    EXPECT_EQ(desert.Money, 777.5f);
    ASSERT_EQ(desert.PartStorage.size(), 1u);
    EXPECT_EQ(desert.PartStorage[0].Name, "Seat");
    EXPECT_EQ(desert.PartStorage[0].PickingProgress, 1.0f);
    EXPECT_EQ(desert.JunkVehicles[0].Parts[0].PickingProgress, 0.0f);
    EXPECT_EQ(desert.ToolStorage, (std::vector<ToolSD>{{"Wrench", ToolGrade::Best, 0.5f}}));
    EXPECT_TRUE(logger.Contains("Warning", "dropped saved part 'Radio'"));
    EXPECT_TRUE(logger.Contains("Warning", "dropped saved tool 'Jack'"));
}

TEST_F(SaveStateLoading, NegativeSavedCounterStartsAtOne) {
    SaveGameSD saved(config, clock);
    saved.General.LastIdGenerated = -40;
    Start()->Settings().Save(saved);
    Start();
    EXPECT_EQ(ids.GenerateId(), 1);
}

TEST_F(SaveStateLoading, FileWithoutTheKeyGivesTheNewTreeButNoFirstInstall) {
    Install("other-key-only.json");
    auto state = Start();
    EXPECT_FALSE(state->FirstInstall().Value());
    EXPECT_EQ(state->SaveGameData(), SaveGameSD(config, clock));
    EXPECT_EQ(logger.Count("Error"), 0u);
}

// A damaged file of every kind is moved aside with its bytes intact, logged, and never lost.
class SaveStateDamagedFile : public SaveStateLoading, public ::testing::WithParamInterface<const char*> {};

TEST_P(SaveStateDamagedFile, WithoutBackupStartsANewGameAndKeepsTheFileAside) {
    Install(GetParam());
    const std::string bytes = ReadAll(File());
    engine::io::ScopedLogCapture engineLog;
    auto state = Start();

    EXPECT_FALSE(state->FirstInstall().Value());
    EXPECT_EQ(state->LoadedFrom(), engine::io::LoadSource::Default);
    EXPECT_EQ(state->SaveGameData(), SaveGameSD(config, clock));
    EXPECT_EQ(logger.Count("Error"), 1u);
    EXPECT_TRUE(logger.Contains("Error", "started a new game"));
    EXPECT_EQ(ids.GenerateId(), 1);

    const std::vector<std::string> aside = folder.Names("SaveFile.json.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0], "SaveFile.json.corrupt-20260314T150926Z");
    EXPECT_EQ(ReadAll(folder.Path() / aside[0]), bytes);
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_P(SaveStateDamagedFile, WithBackupLoadsThePreviousSave) {
    SaveGameSD first = SampleTree(clock);
    {
        auto state = Start();
        state->Settings().Save(first);
        SaveGameSD second = first;
        second.Perks.Gems = 999;
        state->Settings().Save(second); // keeps `first` as the backup
    }
    std::filesystem::remove(File());
    Install(GetParam());
    auto state = Start();

    EXPECT_FALSE(state->FirstInstall().Value());
    EXPECT_EQ(state->LoadedFrom(), engine::io::LoadSource::Backup);
    EXPECT_EQ(state->SaveGameData().Perks.Gems, first.Perks.Gems);
    EXPECT_TRUE(logger.Contains("Error", "loaded the backup"));
    EXPECT_EQ(folder.Names("SaveFile.json.corrupt-").size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "SaveFile.json.bak"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SaveStateDamagedFile,
                         ::testing::Values("empty.json", "truncated.json", "malformed.json",
                                           "wrong-types.json", "not-an-object.json"),
                         [](const auto& info) {
                             std::string name = info.param;
                             name = name.substr(0, name.find('.'));
                             std::erase(name, '-');
                             return name;
                         });

TEST_F(SaveStateLoading, DeleteSaveFileRemovesTheFileButNotTheTree) {
    auto state = Start();
    state->SaveGameData().Perks.Gems = 12;
    state->Settings().Save(state->SaveGameData());
    state->Settings().Save(state->SaveGameData());
    state->DeleteSaveFile();
    EXPECT_TRUE(folder.Names().empty());
    EXPECT_EQ(state->SaveGameData().Perks.Gems, 12);
    state->Settings().Save(state->SaveGameData());
    EXPECT_EQ(Start()->SaveGameData().Perks.Gems, 12);
}

TEST_F(SaveStateLoading, CrashWhileWritingKeepsThePreviousFile) {
    Start()->Settings().Save(SampleTree(clock));
    const std::string before = ReadAll(File());
    for (const auto step :
         {engine::io::SaveWriteStep::TemporaryPartlyWritten, engine::io::SaveWriteStep::TemporaryWritten,
          engine::io::SaveWriteStep::BackupKept}) {
        engine::io::SaveFileOptions options;
        options.OnWriteStep = [step](engine::io::SaveWriteStep at) {
            if (at == step) {
                throw engine::io::SaveError("power cut");
            }
        };
        auto state = Start(options);
        state->SaveGameData().Perks.Gems = 1;
        EXPECT_THROW(state->Settings().Save(state->SaveGameData()), engine::io::SaveError);
        EXPECT_EQ(ReadAll(File()), before);
        EXPECT_EQ(Start()->SaveGameData().Perks.Gems, 250);
    }
}

} // namespace
} // namespace App::Save::Tests

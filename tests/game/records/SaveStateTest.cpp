/*
 * Checks what SaveState does at start-up with each kind of save file: none, a good one, a damaged
 * one, and one whose content needs repair. A test usually saves a tree or installs a fixture file,
 * calls Start() to imitate a new launch, and then looks at the tree, the load source, the id
 * generator, the log and the folder. The folder and the clock outlive each launch, while the log
 * and the ids are reset. A damaged file is moved aside before the backup or a new game takes its
 * place.
 */
#include "game/records/SaveState.h"

#include "game/shared/IdGenerator.h"
#include "tests/game/records/SaveTestSupport.h"

#include "engine/app/DataFolder.h"
#include "engine/io/Log.h"
#include "engine/io/SaveError.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>

namespace App::Save::Tests {
namespace {

class SaveStateLoading : public ::testing::Test {
protected:
    // Imitates a new launch: the log and ids start empty, so what a test sees afterwards comes
    // from this load alone. Files in the folder are kept.
    std::unique_ptr<SaveState> Start(engine::io::SaveFileOptions options = {}) {
        logger.Lines.clear();
        ids = App::IdGenerator();
        return std::make_unique<SaveState>(logger, config, ids, dataFolder, clock, std::move(options));
    }
    std::filesystem::path File() const { return folder.Path() / "SaveFile.json"; }
    // copy_file fails when the target exists, so a test that has already saved must remove the
    // file first.
    void Install(const std::string& fixture) { std::filesystem::copy_file(FixturePath(fixture), File()); }

    // Must stay above dataFolder, which is initialised from its path; members are built in the
    // order of declaration.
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
    // The generator counts up from the restored counter, which is 0 in a new tree.
    EXPECT_EQ(ids.GenerateId(), 1);
    EXPECT_TRUE(logger.Lines.empty());
    // Loading alone writes nothing; a file appears only after a save.
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(SaveStateLoading, SavedTreeIsReadBackOnTheNextStart) {
    SaveGameSD saved = SampleTree(clock);
    // The temporary state is destroyed at the end of this statement, so the next Start() can learn
    // of the tree only from disk.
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
    // Stages from the file come first and in their own order, including Retired, which is not
    // configured. The configured stage that is missing, Arctic, goes to the end.
    EXPECT_EQ(stages, (std::vector<std::string>{"Desert", "Retired", "Yard", "Arctic"}));
    EXPECT_EQ(*tree.Stages.Find("Yard"), StageSD{});

    const StageSD& desert = *tree.Stages.Find("Desert");
    EXPECT_EQ(desert.Money, 777.5f);
    ASSERT_EQ(desert.PartStorage.size(), 1u);
    EXPECT_EQ(desert.PartStorage[0].Name, "Seat");
    EXPECT_EQ(desert.PartStorage[0].PickingProgress, 1.0f);
    EXPECT_EQ(desert.JunkVehicles[0].Parts[0].PickingProgress, 0.0f);
    EXPECT_EQ(desert.ToolStorage, (std::vector<ToolSD>{{"Wrench", ToolGrade::Best, 0.5f}}));
    // A dropped record costs only itself: the stage's money and other items are still loaded, and
    // the warning names what was lost.
    EXPECT_TRUE(logger.Contains("Warning", "dropped saved part 'Radio'"));
    EXPECT_TRUE(logger.Contains("Warning", "dropped saved tool 'Jack'"));
}

TEST_F(SaveStateLoading, NegativeSavedCounterStartsAtOne) {
    SaveGameSD saved(config, clock);
    saved.General.LastIdGenerated = -40;
    Start()->Settings().Save(saved);
    // The returned state is not needed, because the constructor already sets the id generator.
    Start();
    EXPECT_EQ(ids.GenerateId(), 1);
}

TEST_F(SaveStateLoading, FileWithoutTheKeyGivesTheNewTreeButNoFirstInstall) {
    Install("other-key-only.json");
    auto state = Start();
    // The first install depends on whether a file was there, not on whether it held a tree. A file
    // with only a foreign key is not damage either, so no error is logged.
    EXPECT_FALSE(state->FirstInstall().Value());
    EXPECT_EQ(state->SaveGameData(), SaveGameSD(config, clock));
    EXPECT_EQ(logger.Count("Error"), 0u);
}

// A damaged file of every kind is moved aside with its bytes intact, logged, and never lost.
class SaveStateDamagedFile : public SaveStateLoading, public ::testing::WithParamInterface<const char*> {};

TEST_P(SaveStateDamagedFile, WithoutBackupStartsANewGameAndKeepsTheFileAside) {
    Install(GetParam());
    // Read before Start(), which moves the file away.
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
    // The time stamp in the name comes from the fake clock, which is why the full name can be
    // compared.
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
        // Each save turns the previous file into the backup, so two saves are needed before a
        // backup holds a tree.
        state->Settings().Save(second); // keeps `first` as the backup
    }
    std::filesystem::remove(File());
    Install(GetParam());
    auto state = Start();

    EXPECT_FALSE(state->FirstInstall().Value());
    EXPECT_EQ(state->LoadedFrom(), engine::io::LoadSource::Backup);
    // The backup is one save behind: the value 999 from the second save is lost and the first
    // save's gems return.
    EXPECT_EQ(state->SaveGameData().Perks.Gems, first.Perks.Gems);
    EXPECT_TRUE(logger.Contains("Error", "loaded the backup"));
    EXPECT_EQ(folder.Names("SaveFile.json.corrupt-").size(), 1u);
    // Loading from the backup must not use it up, since the main file is gone until the next save.
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "SaveFile.json.bak"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SaveStateDamagedFile,
                         ::testing::Values("empty.json", "truncated.json", "malformed.json",
                                           "wrong-types.json", "not-an-object.json"),
                         [](const auto& info) {
                             std::string name = info.param;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the extension and hyphens go: "not-an-object.json"
                             // becomes "notanobject".
                             name = name.substr(0, name.find('.'));
                             std::erase(name, '-');
                             return name;
                         });

TEST_F(SaveStateLoading, DeleteSaveFileRemovesTheFileButNotTheTree) {
    auto state = Start();
    state->SaveGameData().Perks.Gems = 12;
    state->Settings().Save(state->SaveGameData());
    // The second save creates a backup, so the empty folder below proves that deletion removes
    // both files.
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
        // Throws at the chosen step to stand in for the process dying there. The step is captured
        // by value because the hook is stored in the options and runs later, during Save.
        options.OnWriteStep = [step](engine::io::SaveWriteStep at) {
            if (at == step) {
                throw engine::io::SaveError("power cut");
            }
        };
        auto state = Start(options);
        state->SaveGameData().Perks.Gems = 1;
        EXPECT_THROW(state->Settings().Save(state->SaveGameData()), engine::io::SaveError);
        // Holds even after the backup step: the main file must keep its old bytes until the new
        // one is ready to replace it.
        EXPECT_EQ(ReadAll(File()), before);
        EXPECT_EQ(Start()->SaveGameData().Perks.Gems, 250);
    }
}

// Nesting too deep for a save tree, in the tree or under a key of a newer version, goes the damaged
// file's way: aside, then the backup.
TEST_F(SaveStateLoading, DeeplyNestedFileIsDamagedAndTheBackupLoads) {
    // The first text is well formed and fails by depth alone. The second leaves its braces open,
    // yet the depth error is expected there too, so the limit must act while reading and not after
    // the text is complete.
    for (const std::string& text :
         {R"({"SaveVersion_1.0.0": {"Stages": )" + std::string(100'000, '[') + std::string(100'000, ']') + "}}",
          R"({"FromANewerVersion": )" + std::string(100'000, '{') + R"(, "SaveVersion_1.0.0": {}})"}) {
        // Clears the file moved aside in the previous round, so that exactly one is counted each
        // time.
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        {
            auto state = Start();
            SaveGameSD first = SampleTree(clock);
            state->Settings().Save(first);
            state->Settings().Save(first);
        }
        WriteAll(File(), text);
        auto state = Start();
        EXPECT_EQ(state->LoadedFrom(), engine::io::LoadSource::Backup);
        EXPECT_EQ(state->SaveGameData().Perks.Gems, 250);
        EXPECT_TRUE(logger.Contains("Error", "nests arrays and objects deeper than 64 levels"));
        EXPECT_TRUE(logger.Contains("Error", File().string()));
        EXPECT_EQ(folder.Names("SaveFile.json.corrupt-").size(), 1u);
        // And the next save writes a whole file again.
        state->Settings().Save(state->SaveGameData());
        EXPECT_EQ(Start()->LoadedFrom(), engine::io::LoadSource::File);
    }
}

// A generator that refuses large ids, standing for any failure after the tree was read.
class RefusingIds final : public App::IIdGenerator<std::int64_t> {
public:
    std::int64_t GenerateId() override { return ++Id; }
    void SetId(std::int64_t id) override {
        // The limit lies between the two counters used below, 500 and 5000, so the main file is
        // refused and its backup accepted.
        if (id > 1000) {
            throw std::overflow_error("IdGenerator: no ids left");
        }
        Id = id;
    }
    std::int64_t Id = 0;
};

TEST_F(SaveStateLoading, FailureWhileRestoringTheTreeIsADamagedFileAndTheBackupLoads) {
    SaveGameSD first(config, clock);
    first.General.LastIdGenerated = 500;
    SaveGameSD second = first;
    second.General.LastIdGenerated = 5000;
    {
        auto state = Start();
        state->Settings().Save(first);
        state->Settings().Save(second);
    }
    RefusingIds refusing;
    // Built directly because Start() passes the fixture's own generator.
    SaveState state(logger, config, refusing, dataFolder, clock);
    EXPECT_EQ(state.LoadedFrom(), engine::io::LoadSource::Backup);
    // The counter comes from the backup's 500; nothing from the refused 5000 remains.
    EXPECT_EQ(refusing.GenerateId(), 501);
    EXPECT_TRUE(logger.Contains("Error", File().string()));
    EXPECT_TRUE(logger.Contains("Error", "could not be loaded (IdGenerator: no ids left)"));
    EXPECT_TRUE(logger.Contains("Error", "loaded the backup"));
    EXPECT_EQ(folder.Names("SaveFile.json.corrupt-").size(), 1u);
}

TEST_F(SaveStateLoading, IdsNearTheirMaximumAreRenumberedAndStillMatch) {
    constexpr std::int64_t top = std::numeric_limits<std::int64_t>::max();
    SaveGameSD saved(config, clock);
    saved.General.LastIdGenerated = top;
    StageSD& yard = *saved.Stages.Find("Yard");
    const VehiclePartSD door{ItemConditionType::Good, top - 1, "Door", 0.0f, 10.0f, top - 2, "Van"};
    // The van, its door and the stored seat take the three highest ids, and both parts refer to
    // the van by its id.
    yard.JunkVehicles = {{top - 2, 1, "Van", 1970, JunkVehicleCategory::JunkVehicle, std::nullopt, 100.0f, {door}}};
    yard.PartStorage = {{ItemConditionType::Poor, top, "Seat", 0.0f, 5.0f, top - 2, "Van"}};
    Start()->Settings().Save(saved);

    auto state = Start();
    // Ids that leave no room to count on are repaired in place; the file is not treated as
    // damaged.
    EXPECT_EQ(state->LoadedFrom(), engine::io::LoadSource::File);
    const StageSD& loaded = *state->SaveGameData().Stages.Find("Yard");
    const std::int64_t van = loaded.JunkVehicles[0].Id;
    // References must be renumbered together with the ids, or the parts would no longer belong to
    // their van.
    EXPECT_EQ(loaded.JunkVehicles[0].Parts[0].VehicleId, van);
    EXPECT_EQ(loaded.PartStorage[0].VehicleId, van);
    EXPECT_NE(loaded.PartStorage[0].Id, loaded.JunkVehicles[0].Parts[0].Id);
    // Three ids renumbered from 1 leave the counter at 3, so the next new one is 4.
    EXPECT_EQ(state->SaveGameData().General.LastIdGenerated, 3);
    EXPECT_EQ(ids.GenerateId(), 4);
    EXPECT_TRUE(logger.Contains("Warning", "renumbered 3 saved ids from 1"));
}

TEST_F(SaveStateLoading, PaidVehicleOfAnUnknownCategoryIsKeptAsAJunkVehicle) {
    SaveGameSD saved(config, clock);
    StageSD& yard = *saved.Stages.Find("Yard");
    // Both the yard and the pickup queue are tested, with one number above the known categories
    // and one below zero.
    yard.JunkVehicles = {{7, 1, "Van", 1970, static_cast<JunkVehicleCategory>(9), std::nullopt, 100.0f, {}}};
    yard.JunkPickupQueue = {{8, 0, "Bus", 1980, static_cast<JunkVehicleCategory>(-3), std::nullopt, 50.0f, {}}};
    Start()->Settings().Save(saved);

    auto state = Start();
    const StageSD& loaded = *state->SaveGameData().Stages.Find("Yard");
    ASSERT_EQ(loaded.JunkVehicles.size(), 1u);
    ASSERT_EQ(loaded.JunkPickupQueue.size(), 1u);
    EXPECT_EQ(loaded.JunkVehicles[0].Category, JunkVehicleCategory::JunkVehicle);
    EXPECT_EQ(loaded.JunkPickupQueue[0].Category, JunkVehicleCategory::JunkVehicle);
    // Only the category is replaced; the price paid stays as saved.
    EXPECT_EQ(loaded.JunkPickupQueue[0].Cost, 50.0f);
    EXPECT_TRUE(logger.Contains("Warning", "saved vehicle 'Van' (id 7) of stage 'Yard' has unknown category 9"));
    EXPECT_TRUE(logger.Contains("Warning", "saved vehicle 'Bus' (id 8) of stage 'Yard' has unknown category -3"));
}

} // namespace
} // namespace App::Save::Tests

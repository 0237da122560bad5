/*
 * Checks that saved values survive restarts, damage and failed writes, using real files in a
 * temporary folder. A save goes to a temporary file, keeps the previous file as the backup and
 * then replaces it; a load tries the file, then the backup, then the caller's default. Damaged
 * files are moved aside under a name with the time in it, never deleted by a load. Tests often
 * call MakeFile() again to get an object that remembers nothing and must read the disk. Values are
 * told apart by their LastId.
 */
#include "engine/io/SaveFile.h"

#include "tests/support/TempFolder.h"
#include "TestRecords.h"

#include "engine/io/Log.h"
#include "engine/io/SaveError.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

namespace engine::io::tests {
namespace {

using ::tests::support::ReadAll;
using ::tests::support::TempFolder;
using ::tests::support::WriteAll;

// Most tests save under this key; the dots in it are plain characters of the name.
constexpr std::string_view Key = "SaveVersion_1.0.0";

// 2026-12-27 15:04:05 UTC.
std::chrono::system_clock::time_point FixedNow() {
    // A clock that stands still makes the names of files moved aside predictable: they end in
    // 20261227T150405Z.
    return std::chrono::system_clock::time_point(std::chrono::seconds(1'798'383'845));
}

// Each test has its own folder, its own serializers and a log capture that lasts for the whole
// test, so logged lines can be checked and do not carry over.
class SaveFileTest : public ::testing::Test {
protected:
    // The serializers have to be registered before a save or load of a record looks them up.
    SaveFileTest() { RegisterTestRecords(_registry); }

    // Every call gives a new object for the same path. The optional hook is called at each step of
    // a save, and throwing from it imitates a failure at that point.
    SaveFile MakeFile(std::function<void(SaveWriteStep)> onStep = {}) {
        return SaveFile(_folder.Path() / SaveFile::DefaultFileName, _registry, {FixedNow, std::move(onStep)});
    }

    std::filesystem::path FilePath() const { return _folder.Path() / SaveFile::DefaultFileName; }

    TempFolder _folder;
    SerializerRegistry _registry;
    ScopedLogCapture _log;
};

// Changes nothing but the id in the sample, so whole trees can still be compared.
Tree TreeWithId(std::int64_t id) {
    Tree tree = SampleTree();
    tree.LastId = id;
    return tree;
}

TEST_F(SaveFileTest, SavedTreeLoadsBackFromTheFile) {
    SaveFile file = MakeFile();
    EXPECT_FALSE(file.FileExists());
    EXPECT_FALSE(file.KeyExists(Key));
    file.Save(Key, SampleTree());
    EXPECT_TRUE(file.FileExists());
    EXPECT_TRUE(file.KeyExists(Key));
    EXPECT_FALSE(file.KeyExists("Other"));

    // The default passed in differs from the sample, so getting the sample back proves that it was
    // read.
    const LoadResult<Tree> result = file.Load(Key, Tree{});
    EXPECT_EQ(result.Source, LoadSource::File);
    EXPECT_EQ(result.Value, SampleTree());
    EXPECT_TRUE(result.Problem.empty());
    EXPECT_EQ(file.FullPath(), FilePath());
    EXPECT_TRUE(_log.Lines().empty());
}

TEST_F(SaveFileTest, WritesAreDeterministicAndKeepOtherKeysInPlace) {
    SaveFile file = MakeFile();
    file.Save<std::int32_t>("First", 1);
    file.Save(Key, SampleTree());
    file.Save<std::int32_t>("Last", 3);
    const std::string once = ReadAll(FilePath());
    // Saving an equal value again must give the same bytes, with the key still between First and
    // Last.
    file.Save(Key, SampleTree());
    EXPECT_EQ(ReadAll(FilePath()), once);
    // Compact, one line and a newline.
    EXPECT_EQ(once.rfind("{\"First\":1,\"SaveVersion_1.0.0\":{\"Music\":false,", 0), 0u) << once;
    // The first newline found is also the last character, so there is no other.
    EXPECT_EQ(once.find('\n'), once.size() - 1) << once;
    EXPECT_EQ(file.Load<std::int32_t>("Last", 0).Value, 3);

    file.DeleteKey("First");
    EXPECT_FALSE(file.KeyExists("First"));
    EXPECT_EQ(file.Load(Key, Tree{}).Value, SampleTree());
}

TEST_F(SaveFileTest, MissingFileOrKeyGivesTheDefaultAndTouchesNothing) {
    SaveFile file = MakeFile();
    // The default has an id of its own, which shows that it is handed back unchanged. A load must
    // not create the file either.
    LoadResult<Tree> missing = file.Load(Key, TreeWithId(42));
    EXPECT_EQ(missing.Source, LoadSource::Default);
    EXPECT_EQ(missing.Value.LastId, 42);
    EXPECT_FALSE(file.FileExists());

    file.Save<std::int32_t>("Other", 1);
    const std::string before = ReadAll(FilePath());
    // A file without the key is not damaged: the default comes back with no problem text, no log
    // line and the file as it was.
    LoadResult<Tree> noKey = file.Load(Key, TreeWithId(43));
    EXPECT_EQ(noKey.Source, LoadSource::Default);
    EXPECT_EQ(noKey.Value.LastId, 43);
    EXPECT_TRUE(noKey.Problem.empty());
    EXPECT_EQ(ReadAll(FilePath()), before);
    EXPECT_TRUE(_log.Lines().empty());
}

TEST_F(SaveFileTest, DamagedFileIsMovedAsideLoggedAndTheBackupLoads) {
    // Covers damage at each level: no text, broken JSON, the wrong outermost type, a wrong field
    // inside the value, and nesting that is too deep. The last row puts the nesting under a key
    // nobody asked for, because the limit holds for the whole file.
    const struct {
        const char* Name;
        std::string Text;
        // A part of the expected message; for the wrong form it includes the path to the field.
        const char* Problem;
    } cases[] = {
        {"empty", "", "is empty"},
        {"truncated", "{\"SaveVersion_1.0.0\": {\"Music\": fal", "is not valid JSON"},
        {"not json", "\x89PNG garbage", "is not valid JSON"},
        {"not an object", "[1, 2]", "holds array instead of an object"},
        {"wrong form", R"({"SaveVersion_1.0.0": {"Stages": {"Yard": {"Money": "x"}}}})",
         "wrong form (SaveVersion_1.0.0/Stages/Yard/Money: expected a number"},
        {"nested too deep", std::string(100'000, '[') + std::string(100'000, ']'),
         "nests arrays and objects deeper than 64 levels"},
        {"nested too deep under another key",
         R"({"Other": )" + std::string(50'000, '{') + "}" + R"(, "SaveVersion_1.0.0": {}})",
         "nests arrays and objects deeper than 64 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts with an empty folder, because a file moved aside earlier would have the
        // same name under the fixed clock.
        std::filesystem::remove_all(_folder.Path());
        std::filesystem::create_directories(_folder.Path());
        _log.Clear();
        SaveFile file = MakeFile();
        // Two saves are needed: the first has no previous file to keep, the second turns it into
        // the backup.
        file.Save(Key, TreeWithId(1));
        file.Save(Key, TreeWithId(2)); // the backup now holds id 1
        WriteAll(FilePath(), c.Text);

        const LoadResult<Tree> result = file.Load(Key, Tree{});
        EXPECT_EQ(result.Source, LoadSource::Backup);
        EXPECT_EQ(result.Value.LastId, 1);
        EXPECT_NE(result.Problem.find(c.Problem), std::string::npos) << result.Problem;

        const std::filesystem::path aside = _folder.Path() / "SaveFile.json.corrupt-20261227T150405Z";
        // Only the damaged file is moved; the backup that was loaded stays in place.
        EXPECT_EQ(result.MovedAside, std::vector<std::filesystem::path>{aside});
        EXPECT_EQ(ReadAll(aside), c.Text) << "kept byte for byte";
        // The message names the new place, so whoever reads it can find the damaged file.
        EXPECT_NE(result.Problem.find(aside.string()), std::string::npos) << result.Problem;
        // The caller logs the problem under its own name; the file says nothing itself.
        EXPECT_TRUE(_log.Lines(LogChannel::Error).empty());
    }
}

TEST_F(SaveFileTest, NestingAtTheBoundLoadsAndBracketsInTextDoNotCount) {
    SaveFile file = MakeFile();
    // The file's object, the key's array and 62 more arrays: 64 levels.
    WriteAll(FilePath(), R"({"Deep": )" + std::string(63, '[') + std::string(63, ']') +
                             R"(, "Text": "[[[[{{{{\"", "SaveVersion_1.0.0": {"LastId": 6}})");
    // The brackets inside the text value, and the escaped quote that does not end it, must not
    // count towards the depth, or this file would be refused.
    EXPECT_EQ(file.Load(Key, Tree{}).Source, LoadSource::File);
    EXPECT_EQ(file.Load(Key, Tree{}).Value.LastId, 6);
    // Saving also has to write the deep value of the other key back, and it leaves the file with
    // id 6 as the backup.
    file.Save(Key, TreeWithId(7));
    EXPECT_EQ(ReadAll(FilePath()).rfind(R"({"Deep":[[[)", 0), 0u) << "the other keys are kept";

    // One array more makes 65 levels with the file's object, just over the bound, so the load
    // falls back to that backup.
    WriteAll(FilePath(), R"({"Deep": )" + std::string(64, '[') + std::string(64, ']') + "}");
    EXPECT_EQ(file.Load(Key, TreeWithId(9)).Source, LoadSource::Backup);
}

TEST_F(SaveFileTest, FileLargerThanASaveCanBeIsMovedAsideUnread) {
    SaveFile file = MakeFile();
    file.Save(Key, TreeWithId(1));
    file.Save(Key, TreeWithId(2));
    // Sparse: no disk is spent on it.
    WriteAll(FilePath(), "{");
    // One byte over the limit is the smallest size that must be refused.
    std::filesystem::resize_file(FilePath(), SaveFile::MaxBytes + 1);
    const LoadResult<Tree> result = file.Load(Key, Tree{});
    EXPECT_EQ(result.Source, LoadSource::Backup);
    EXPECT_EQ(result.Value.LastId, 1);
    EXPECT_NE(result.Problem.find("larger than a save can be"), std::string::npos) << result.Problem;
    // The size is unchanged after the move, so the file was set aside whole.
    EXPECT_EQ(std::filesystem::file_size(_folder.Path() / "SaveFile.json.corrupt-20261227T150405Z"),
              SaveFile::MaxBytes + 1);
}

TEST_F(SaveFileTest, ValueFailingTheCallersCheckCountsAsDamaged) {
    SaveFile file = MakeFile();
    file.Save(Key, TreeWithId(1));
    file.Save(Key, TreeWithId(2));
    // Runs on each value read, before it is accepted. Here it refuses id 2, the file, and lets id
    // 1, the backup, pass.
    const std::function<void(Tree&)> check = [](Tree& tree) {
        if (tree.LastId == 2) {
            throw std::overflow_error("no ids left");
        }
        tree.Hours = 5; // a check may repair what it reads
    };
    const LoadResult<Tree> result = file.Load(Key, TreeWithId(9), _registry.Get<Tree>(), check);
    EXPECT_EQ(result.Source, LoadSource::Backup);
    EXPECT_EQ(result.Value.LastId, 1);
    // The 5 was set by the check, so changes it makes to an accepted value reach the caller.
    EXPECT_EQ(result.Value.Hours, 5);
    EXPECT_NE(result.Problem.find("could not be loaded (no ids left)"), std::string::npos) << result.Problem;
    EXPECT_EQ(result.MovedAside.size(), 1u);

    // Neither usable: the caller's default, never the value that failed.
    const std::function<void(Tree&)> refuseAll = [](Tree&) { throw std::runtime_error("refused"); };
    // The refused file was moved aside before, so this save puts a new one in its place, and the
    // next load finds both a file and a backup to refuse.
    file.Save(Key, TreeWithId(3));
    const LoadResult<Tree> none = file.Load(Key, TreeWithId(9), _registry.Get<Tree>(), refuseAll);
    EXPECT_EQ(none.Source, LoadSource::Default);
    EXPECT_EQ(none.Value, TreeWithId(9));
}

TEST_F(SaveFileTest, SaveKeepsOtherKeysFromMemoryUnlessTheFileChangedOnDisk) {
    SaveFile file = MakeFile();
    // The spacing differs from what a save writes, which makes it visible whether the backup is a
    // copy or was written anew.
    WriteAll(FilePath(), R"({"First": [1, {"a": 2}], "SaveVersion_1.0.0": {"LastId": 4}, "Last": 3})");
    EXPECT_EQ(file.Load(Key, Tree{}).Value.LastId, 4);
    const std::string loaded = ReadAll(FilePath());

    // The new file is compact and keeps all keys in their order, while the backup has the old
    // bytes.
    file.Save(Key, TreeWithId(5));
    EXPECT_EQ(ReadAll(file.BackupPath()), loaded) << "the previous file is kept byte for byte";
    const std::string saved = ReadAll(FilePath());
    EXPECT_EQ(saved.rfind(R"({"First":[1,{"a":2}],"SaveVersion_1.0.0":{)", 0), 0u) << saved;
    EXPECT_NE(saved.find(R"("Last":3})"), std::string::npos) << saved;

    // A save of another key after a load keeps the loaded key's value.
    SaveFile other = MakeFile();
    EXPECT_EQ(other.Load(Key, Tree{}).Value.LastId, 5);
    // Saves a key that this object never loaded; the tree it did load has to be written back in
    // full.
    other.Save<std::int32_t>("Last", 8);
    EXPECT_EQ(MakeFile().Load(Key, Tree{}).Value, TreeWithId(5));
    EXPECT_EQ(MakeFile().Load<std::int32_t>("Last", 0).Value, 8);

    // Someone else rewrote the file: its keys are read again, not overwritten with the remembered ones.
    WriteAll(FilePath(), R"({"Added": true, "Last": 1})");
    // The object still remembers the saved tree and the old keys, but the file no longer has them.
    // Writing them back would undo the other writer's change, so the result holds Added and the
    // new Last only.
    other.Save<std::int32_t>("Last", 9);
    const std::string merged = ReadAll(FilePath());
    EXPECT_EQ(merged, "{\"Added\":true,\"Last\":9}\n");
}

TEST_F(SaveFileTest, IndentedFilesOfEarlierVersionsStillLoad) {
    SaveFile file = MakeFile();
    WriteAll(FilePath(), "{\n  \"SaveVersion_1.0.0\": {\n    \"LastId\": 12\n  }\n}\n");
    EXPECT_EQ(file.Load(Key, Tree{}).Value.LastId, 12);
}

TEST_F(SaveFileTest, DamagedFileAndBackupGiveTheDefaultAndBothAreKept) {
    SaveFile file = MakeFile();
    file.Save(Key, TreeWithId(1));
    file.Save(Key, TreeWithId(2));
    // Both sources are now unusable, one cut short and one empty, which leaves only the default.
    WriteAll(FilePath(), "{");
    WriteAll(file.BackupPath(), "");

    const LoadResult<Tree> result = file.Load(Key, TreeWithId(7));
    EXPECT_EQ(result.Source, LoadSource::Default);
    EXPECT_EQ(result.Value.LastId, 7);
    // File and backup are both moved aside, each under its own name, so neither is lost.
    EXPECT_EQ(result.MovedAside.size(), 2u);
    EXPECT_EQ(_folder.Names(), (std::vector<std::string>{"SaveFile.json.bak.corrupt-20261227T150405Z",
                                                         "SaveFile.json.corrupt-20261227T150405Z"}));

    // A second damaged file in the same second does not replace the first one moved aside.
    file.Save(Key, TreeWithId(3));
    WriteAll(FilePath(), "nope");
    // The save before this had no file to keep as a backup, so there is nothing to fall back on.
    EXPECT_EQ(file.Load(Key, Tree{}).Source, LoadSource::Default);
    // The clock has not moved, so the name is taken already and the new copy gets "-2" at its end.
    EXPECT_TRUE(std::filesystem::exists(_folder.Path() / "SaveFile.json.corrupt-20261227T150405Z-2"));
}

TEST_F(SaveFileTest, FailureDuringASaveLeavesThePreviousFileWhole) {
    // These steps all come before the new file takes the old one's place, so up to the last of
    // them the previous save must stay readable.
    for (const SaveWriteStep failAt : {SaveWriteStep::TemporaryPartlyWritten, SaveWriteStep::TemporaryWritten,
                                       SaveWriteStep::BackupKept}) {
        SCOPED_TRACE(static_cast<int>(failAt));
        // Each round begins without file and backup, so what is found later was written in this
        // round.
        MakeFile().DeleteFile();
        MakeFile().Save(Key, TreeWithId(1));
        const std::string before = ReadAll(FilePath());

        // The hook lets the save run up to the chosen step and then throws, as a failing disk
        // would.
        SaveFile failing = MakeFile([&](SaveWriteStep step) {
            if (step == failAt) {
                throw std::runtime_error("disk pulled out");
            }
        });
        try {
            failing.Save(Key, TreeWithId(2));
            // Reached only if Save() returned normally, which would hide the failure from the
            // caller.
            ADD_FAILURE() << "the save reported success";
        } catch (const SaveError& error) {
            // The hook's exception arrives as a SaveError whose message holds both the cause and
            // the path of the file.
            EXPECT_NE(std::string(error.what()).find("disk pulled out"), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(FilePath().string()), std::string::npos) << error.what();
        }
        EXPECT_EQ(ReadAll(FilePath()), before);
        // A new object reads the disk here, so the answer cannot come from what the failed one
        // remembers.
        EXPECT_EQ(MakeFile().Load(Key, Tree{}).Value.LastId, 1);
        const std::vector<std::string> names = _folder.Names();
        EXPECT_EQ(std::count(names.begin(), names.end(), "SaveFile.json.tmp"), 0)
            << "no temporary left behind";
    }
}

TEST_F(SaveFileTest, TemporaryLeftByACrashIsIgnoredAndReplaced) {
    SaveFile file = MakeFile();
    file.Save(Key, TreeWithId(1));
    // Half a record, as if the program had stopped while writing; the file itself is whole.
    WriteAll(_folder.Path() / "SaveFile.json.tmp", "{\"SaveVersion_1.0.0\": {\"Mus");
    // The load never falls for the leftover, even though it is newer than the file.
    EXPECT_EQ(file.Load(Key, Tree{}).Source, LoadSource::File);
    file.Save(Key, TreeWithId(2));
    EXPECT_EQ(file.Load(Key, Tree{}).Value.LastId, 2);
    // The save reused the temporary's name and then moved it into place, so the leftover is gone
    // as well.
    EXPECT_EQ(_folder.Names(), (std::vector<std::string>{"SaveFile.json", "SaveFile.json.bak"}));
    EXPECT_EQ(MakeFile().Load(Key, Tree{}).Value, TreeWithId(2));
}

TEST_F(SaveFileTest, SavingOverADamagedFileMovesItAsideFirst) {
    for (const std::string& text :
         {std::string("{\"SaveVersion_1.0.0\": "), R"({"Other": )" + std::string(100'000, '[') + "}"}) {
        SCOPED_TRACE(text.substr(0, 20));
        MakeFile().DeleteFile();
        // DeleteFile() keeps damaged copies, so those of the last round are removed by hand;
        // otherwise the next one would get a "-2" name.
        for (const std::string& name : _folder.Names()) {
            std::filesystem::remove(_folder.Path() / name);
        }
        _log.Clear();
        SaveFile file = MakeFile();
        WriteAll(FilePath(), text);
        // There is no load before this save, so the save itself has to notice the damage and keep
        // the old text before writing.
        file.Save(Key, TreeWithId(5));
        EXPECT_EQ(file.Load(Key, Tree{}).Value.LastId, 5);
        EXPECT_EQ(ReadAll(_folder.Path() / "SaveFile.json.corrupt-20261227T150405Z"), text);
        // Unlike a load, a save returns no result that could carry the problem, so it is logged,
        // once.
        EXPECT_EQ(_log.Lines(LogChannel::Error).size(), 1u);
    }
}

TEST_F(SaveFileTest, UnwritableValuesAndFoldersReportFailure) {
    SaveFile file = MakeFile();
    file.Save(Key, TreeWithId(1));
    const std::string before = ReadAll(FilePath());
    Tree bad = TreeWithId(2);
    // JSON has no way to write NaN, so the value cannot be stored.
    bad.Hours = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(file.Save(Key, bad), SaveError);
    // The refused value must not cost the caller the save that was there before.
    EXPECT_EQ(ReadAll(FilePath()), before);

    // The folder does not exist and is not created. The temporary is the first file a save writes,
    // so the error names that path.
    SaveFile nowhere(_folder.Path() / "missing" / "SaveFile.json", _registry);
    try {
        nowhere.Save(Key, TreeWithId(1));
        ADD_FAILURE();
    } catch (const SaveError& error) {
        EXPECT_NE(std::string(error.what()).find("missing/SaveFile.json.tmp"), std::string::npos)
            << error.what();
    }
}

// A folder where the backup goes must not stop every save: the save goes through without a backup, and
// the folder and what is in it stay.
TEST_F(SaveFileTest, AFolderNamedLikeTheBackupIsLeftAloneAndTheSaveGoesThrough) {
    SaveFile file = MakeFile();
    file.Save(Key, TreeWithId(1));
    // The single save made no backup yet, so this removal finds nothing and is harmless; the
    // folder then takes the name.
    std::filesystem::remove(file.BackupPath());
    std::filesystem::create_directory(file.BackupPath());
    WriteAll(file.BackupPath() / "kept.txt", "mine");
    // Saves twice, because the folder is still there the second time and must not block that save
    // either.
    for (std::int64_t id : {2, 3}) {
        file.Save(Key, TreeWithId(id));
        EXPECT_EQ(MakeFile().Load(Key, Tree{}).Value.LastId, id);
    }
    // One warning for each of the two saves made without a backup.
    EXPECT_EQ(_log.Lines(LogChannel::Warning).size(), 2u);
    EXPECT_TRUE(_log.Contains(LogChannel::Warning, "saving without one"));
    EXPECT_EQ(ReadAll(file.BackupPath() / "kept.txt"), "mine");
    EXPECT_EQ(_folder.Names(), (std::vector<std::string>{"SaveFile.json", "SaveFile.json.bak"}));
}

TEST_F(SaveFileTest, DeleteFileRemovesFileAndBackupButKeepsDamagedCopies) {
    SaveFile file = MakeFile();
    file.Save(Key, TreeWithId(1));
    file.Save(Key, TreeWithId(2));
    WriteAll(FilePath(), "x");
    // This load is called for its effect: it moves the damaged file aside, so that there is a copy
    // for the deletion to spare.
    file.Load(Key, Tree{});
    file.Save(Key, TreeWithId(3));
    file.DeleteFile();
    EXPECT_FALSE(file.FileExists());
    EXPECT_EQ(_folder.Names(), std::vector<std::string>{"SaveFile.json.corrupt-20261227T150405Z"});
    // The default comes back, so neither the deleted file nor its backup nor the remembered
    // content is used any more.
    EXPECT_EQ(file.Load(Key, TreeWithId(9)).Value.LastId, 9);
    // The same object can save again after its file was deleted.
    file.Save(Key, TreeWithId(4));
    EXPECT_EQ(file.Load(Key, Tree{}).Value.LastId, 4);
}

} // namespace
} // namespace engine::io::tests

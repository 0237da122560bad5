/*
 * Checks how DataFolder chooses its path and how it creates the folder. The resolve tests feed
 * Resolve a lookup backed by a map, so the variables of the machine running them play no part. The
 * on-disk tests skip Resolve and construct a DataFolder below a temporary root, then let File and
 * Ensure touch the disk.
 */
#include "engine/app/DataFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <string>
#include <system_error>

namespace engine::app {
namespace {

// The closure owns the map, so the lookup stays valid after the argument is gone. An absent name
// gives nullopt while a variable set to "" gives an empty string, which lets the cases tell unset
// from empty.
EnvironmentLookup FakeEnvironment(std::map<std::string, std::string> values) {
    return [values = std::move(values)](std::string_view name) -> std::optional<std::string> {
        auto it = values.find(std::string(name));
        if (it == values.end()) {
            return std::nullopt;
        }
        return it->second;
    };
}

TEST(DataFolderTest, ResolvesTheExplicitPathThenXdgDataHomeThenHome) {
    struct Case {
        const char* Name;
        std::optional<std::filesystem::path> Explicit;
        std::map<std::string, std::string> Environment;
        std::filesystem::path Expected;
    };
    // An explicit path is used as it stands, but the environment sources get a suffix. A relative
    // XDG value such as "data" is passed over like an empty one, so HOME decides and gives
    // /home/p/.local/share/junkyard.
    const Case cases[] = {
        {"explicit wins", "/srv/save", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/srv/save"},
        {"xdg", std::nullopt, {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/junkyard"},
        {"home", std::nullopt, {{"HOME", "/home/p"}}, "/home/p/.local/share/junkyard"},
        {"empty xdg",
         std::nullopt,
         {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}},
         "/home/p/.local/share/junkyard"},
        {"relative xdg",
         std::nullopt,
         {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/p"}},
         "/home/p/.local/share/junkyard"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(DataFolder::Resolve(c.Explicit, FakeEnvironment(c.Environment)).Path(), c.Expected);
    }
}

TEST(DataFolderTest, ARelativeExplicitPathIsMadeAbsolute) {
    const auto folder = DataFolder::Resolve(std::filesystem::path("saves"), FakeEnvironment({}));
    EXPECT_TRUE(folder.Path().is_absolute());
    EXPECT_EQ(folder.Path().filename(), "saves");
}

TEST(DataFolderTest, NoUsableSourceIsAClearError) {
    for (const auto& environment :
         {std::map<std::string, std::string>{},
          std::map<std::string, std::string>{{"HOME", ""}, {"XDG_DATA_HOME", ""}}}) {
        try {
            DataFolder::Resolve(std::nullopt, FakeEnvironment(environment));
            // Reached only if Resolve returns. The failure is not fatal, so the other environment
            // is still tried.
            ADD_FAILURE() << "expected an error";
        } catch (const DataFolderError& error) {
            EXPECT_NE(std::string(error.what()).find("HOME"), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(DataFolder::Resolve(std::filesystem::path(), FakeEnvironment({})), DataFolderError);
}

class DataFolderOnDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and process id keep tests running in parallel processes out of each
        // other's folders.
        _root = std::filesystem::temp_directory_path() /
                (std::string("junkyard-app-") + info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root);
    }
    void TearDown() override {
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }
    std::filesystem::path _root;
};

TEST_F(DataFolderOnDiskTest, CreatesTheFolderWithItsParentsOnDemand) {
    const DataFolder folder(_root / "a" / "b" / "junkyard");
    // Must come before File, which creates the folder and its two missing parents as a side
    // effect.
    EXPECT_FALSE(std::filesystem::exists(folder.Path()));
    EXPECT_EQ(folder.File("save.json"), folder.Path() / "save.json");
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path()));
    EXPECT_EQ(folder.Ensure(), folder.Path()); // already there
}

TEST_F(DataFolderOnDiskTest, AFolderThatCannotBeCreatedNamesThePathAndTheReason) {
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // loop. It blocks the first path by being there and the second by being its parent.
    std::ofstream(_root / "file") << "not a folder";
    for (const auto& path : {_root / "file", _root / "file" / "junkyard"}) {
        SCOPED_TRACE(path.string());
        try {
            DataFolder(path).Ensure();
            ADD_FAILURE() << "expected an error";
        } catch (const DataFolderError& error) {
            const std::string message = error.what();
            const std::string prefix = "Cannot create the data folder \"" + path.string() + "\": ";
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            EXPECT_EQ(message.rfind(prefix, 0), 0u) << message;
            EXPECT_GT(message.size(), prefix.size()) << "no reason given";
        }
    }
}

} // namespace
} // namespace engine::app

// The save game as a player meets it: when it is written, what a second run on the same data folder
// takes from it, and damaged files that never stop the game.

#include "HeadlessGame.h"
#include "game/records/SaveState.h"
#include "game/save/SaveSystem.h"
#include "game/shared/IIdGenerator.h"

#include "engine/di/Container.h"

#include <gmock/gmock.h>

#include <functional>

namespace App::scenario {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Saved dates are objects with a ticks member. Using at makes a missing member throw instead of
// reading as null.
std::int64_t Ticks(const nlohmann::json& date) {
    return date.at("ticks").get<std::int64_t>();
}

// Both helpers resolve from the project container of whichever game is running now, so after a
// second Start they speak for the second run. They need a running game and must not be called
// after Quit.
class SaveGameTest : public ScenarioTest {
protected:
    Save::SaveState& State() { return _game->Host().Project().Resolve<Save::SaveState>(); }
    std::int64_t NextId() {
        return _game->Host().Project().Resolve<IIdGenerator<std::int64_t>>().GenerateId();
    }
};

TEST_F(SaveGameTest, SavesOnTheAutosaveTimerOnPauseAndOnQuitButNotOnResume) {
    HeadlessGame& game = Start();
    // The stage's saver started its minute when the stage loaded, a little before the start-up ended.
    const double startedAfter = game.Driver().Now();
    // The limit keeps the third step valid. That step ends at 117 s plus startedAfter, and the
    // second autosave comes no earlier than 120 s, so startedAfter has to stay below 3.
    ASSERT_LT(startedAfter, 3.0);
    struct Step {
        const char* What;
        std::function<void()> Act;
        bool Saves;
    };
    // The steps run in order on one game, and each builds on the time the earlier ones used. With
    // startedAfter at 2, the first runs 55 s and stops at 57 s, before any autosave. The second
    // runs 5 s to 62 s, past the end of the saver's minute, which falls between 60 and 62 s.
    // Quitting has to come last because it destroys the game that the other steps use.
    const std::vector<Step> steps = {
        {"57 s into the first minute", [&] { game.RunSeconds(57.0 - startedAfter); }, false},
        {"the first minute ends", [&] { game.RunSeconds(3.0 + startedAfter); }, true},
        {"57 s into the second minute", [&] { game.RunSeconds(57.0); }, false},
        {"the second minute ends", [&] { game.RunSeconds(3.0); }, true},
        {"going to the background",
         [&] {
             // The pause is only queued here; the frame that follows delivers it.
             game.Driver().QueuePause(true);
             game.RunFrames(1);
         },
         true},
        {"coming back",
         [&] {
             game.Driver().QueuePause(false);
             game.RunFrames(1);
         },
         false},
        {"quitting", [&] { Quit(); }, true},
    };
    for (const Step& step : steps) {
        // Starting each step without a file means that a file found afterwards was written by that
        // step. Removing a file that is not there is no error.
        std::filesystem::remove(SaveFile());
        step.Act();
        EXPECT_EQ(std::filesystem::exists(SaveFile()), step.Saves) << step.What;
    }
    // This is the file of the last step, the quit, since every earlier one was removed.
    const nlohmann::json saved = ReadSave();
    EXPECT_EQ(saved["StageSettings"]["LastStage"], "Riverside");
    EXPECT_TRUE(saved["Stages"]["Riverside"]["Money"].is_number());
}

TEST_F(SaveGameTest, ASecondRunContinuesTheFirstRunsSave) {
    Start();
    EXPECT_TRUE(State().FirstInstall().Value());
    std::int64_t largestId = 0;
    // Takes a few ids so that the second run has a highest id to stay above.
    for (int i = 0; i < 5; ++i) {
        largestId = std::max(largestId, NextId());
    }
    Quit();
    const nlohmann::json first = ReadSave();
    EXPECT_EQ(Ticks(first["General"]["InstallDate"]), ServerNow.Ticks())
        << "a new install starts on internet time";
    EXPECT_EQ(Ticks(first["Perks"]["LastDailyRewardDate"]), ServerNow.Ticks());

    const auto nextDay = ServerNow + engine::time::TimeSpan::FromDays(1);
    // The same data folder with a server one day on, so a date that was wrongly renewed would
    // differ from the first run's by a whole day.
    Start(ServerAnswering("Sun, 15 Mar 2026 09:26:53 GMT"));
    EXPECT_FALSE(State().FirstInstall().Value());
    EXPECT_GT(NextId(), largestId) << "ids continue above every id handed out before";
    Quit();
    const nlohmann::json second = ReadSave();
    EXPECT_EQ(Ticks(second["General"]["InstallDate"]), ServerNow.Ticks()) << "the install date is kept";
    // A new day alone does not move the reward date; it keeps the value of the install.
    EXPECT_EQ(Ticks(second["Perks"]["LastDailyRewardDate"]), ServerNow.Ticks());
    // The launch is the moment the process started on the server's clock: the fetch came a moment later.
    const auto launched = engine::time::DateTime::FromTicks(Ticks(second["General"]["LastLaunchedDate"]));
    // The launch is dated back from the answer by the time the game had been running. An answer
    // taken 0.5 s after the start gives 09:26:52.5, inside the window that opens after 09:26:48
    // and closes at 09:26:53.
    EXPECT_LE(launched, nextDay);
    EXPECT_GT(launched, nextDay - engine::time::TimeSpan::FromSeconds(5));
    EXPECT_GT(second["General"]["LastIdGenerated"].get<std::int64_t>(), largestId);
    EXPECT_EQ(second["StageSettings"]["LastStage"], "Riverside");
    EXPECT_TRUE(CorruptFiles().empty());
}

// One way to damage a save. Content is handed the text of a good save and returns what is written
// in its place; only the truncated kind makes use of the good text.
struct DamagedFile {
    const char* Name;
    std::function<std::string(const std::string& goodSave)> Content;
};

void PrintTo(const DamagedFile& file, std::ostream* out) {
    *out << file.Name;
}

// Every kind of damage runs through both tests below, once with a backup to fall back on and once
// without.
class DamagedSaveTest : public SaveGameTest, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedSaveTest, IsKeptAsideAndTheGamePlaysOnFromTheBackup) {
    // Two runs, so that the file has a backup: the first run's save.
    Start();
    Quit();
    Start();
    Quit();
    // Read before the damage is done, because the truncated kind is cut from this very text.
    const std::string good = ::tests::support::ReadAll(SaveFile());
    const std::string damaged = GetParam().Content(good);
    WriteSave(damaged);
    // The capture spans all runs of the test, so the lines of the first two are dropped and the
    // checks below see the third run only.
    _log.Clear();

    HeadlessGame& game = Start();
    EXPECT_EQ(game.CurrentStage(), "Riverside");
    // A player whose save came from the backup has played before, so the run must not count as a
    // first install.
    EXPECT_FALSE(State().FirstInstall().Value());
    EXPECT_EQ(State().LoadedFrom(), engine::io::LoadSource::Backup);
    EXPECT_TRUE(_log.Contains(engine::io::LogChannel::Error, "loaded the backup of the previous save"));
    const auto aside = CorruptFiles();
    // An assertion that stops the test, since front on an empty list would be undefined.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(::tests::support::ReadAll(aside.front()), damaged) << "the damaged file is kept as it was";
    Quit();
    EXPECT_EQ(ReadSave()["StageSettings"]["LastStage"], "Riverside") << "the next save is whole again";
}

// No game has run in this folder, so there is nothing to fall back on. The source is then Default,
// just as for a missing file, and only FirstInstall tells the two apart.
TEST_P(DamagedSaveTest, WithoutABackupStartsANewGameThatIsNotAFirstInstall) {
    // The truncated kind cuts this 65-character text to its first 32 characters, which end right
    // after the Stages key and its colon.
    const std::string damaged =
        GetParam().Content(R"({"SaveVersion_1.0.0": {"Stages": {"Riverside": {"Money": 12.5}}}})");
    WriteSave(damaged);

    HeadlessGame& game = Start();
    EXPECT_EQ(game.CurrentStage(), "Riverside");
    EXPECT_FALSE(State().FirstInstall().Value());
    EXPECT_EQ(State().LoadedFrom(), engine::io::LoadSource::Default);
    EXPECT_TRUE(_log.Contains(engine::io::LogChannel::Error, "started a new game"));
    ASSERT_EQ(CorruptFiles().size(), 1u);
    Quit();
    EXPECT_TRUE(ReadSave()["Stages"]["Riverside"]["Money"].is_number());
}

// The first three kinds are not valid JSON and fail in parsing. The last two parse without error
// and are damaged only in their shape or their value types, so a check of the syntax alone would
// let them through.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedSaveTest,
    ::testing::Values(
        DamagedFile{"Empty", [](const std::string&) { return std::string(); }},
        DamagedFile{"Truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
        DamagedFile{"Malformed",
                    [](const std::string&) { return std::string("{\"SaveVersion_1.0.0\": {,}"); }},
        DamagedFile{"NotAnObject", [](const std::string&) { return std::string("[1, 2, 3]"); }},
        DamagedFile{"WrongValueTypes",
                    [](const std::string&) {
                        return std::string(R"({"SaveVersion_1.0.0": {"General": {"HoursPlayed": "many"},)"
                                           R"( "Stages": {"Riverside": {"Money": "a lot"}}}})");
                    }}),
    [](const ::testing::TestParamInfo<DamagedFile>& info) { return std::string(info.param.Name); });

// The counterpart to the damaged files: with no file at all the defaults are normal, so no error
// is logged and FirstInstall is true.
TEST_F(SaveGameTest, AMissingFileIsANewInstallAndNothingIsMovedAside) {
    Start();
    EXPECT_TRUE(State().FirstInstall().Value());
    EXPECT_EQ(State().LoadedFrom(), engine::io::LoadSource::Default);
    EXPECT_TRUE(_log.Lines(engine::io::LogChannel::Error).empty());
    Quit();
    EXPECT_TRUE(CorruptFiles().empty());
    EXPECT_EQ(ReadSave()["StageSettings"]["LastStage"], "Riverside");
}

} // namespace
} // namespace App::scenario

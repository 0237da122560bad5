// Leaving one stage for another in a running game.

#include "game/save/StageSwitch.h"

#include "HeadlessGame.h"
#include "game/composition/GameConfigInstaller.h"
#include "game/model/assets/StageSO.h"
#include "game/shared/SceneLoadMessage.h"

#include "engine/di/Container.h"
#include "engine/rx/MessageBus.h"

#include <gmock/gmock.h>

namespace App::scenario {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

class StageSwitchTest : public ScenarioTest {
protected:
    // Resolved from the project container, which outlives the single stages, so the same switch
    // serves before and after a change of stage.
    StageSwitch& Switch() { return _game->Host().Project().Resolve<StageSwitch>(); }
    // The index follows the stage list of the game's configuration. The tests rely on 1 being
    // Hilltop and 2 being Coastline, which has no scene; at throws for an index beyond the list.
    const AppData::StageSO& Stage(std::size_t index) { return *_game->Host().Config().Stages.at(index); }
};

TEST_F(StageSwitchTest, SavesFirstThenReloadsTheUIUnderTheNewStage) {
    HeadlessGame& game = Start();
    // With the old file gone, a file seen by the subscriber below can only come from the save that
    // the switch makes.
    std::filesystem::remove(SaveFile());
    int messages = 0;
    bool savedBeforeTheMessage = false;
    auto subscription = game.Engine().Bus().Receive<Quillaret::Common::SceneLoadMessage>().Subscribe(
        [&](const Quillaret::Common::SceneLoadMessage&) {
            ++messages;
            savedBeforeTheMessage = std::filesystem::exists(SaveFile());
        });

    ASSERT_TRUE(Switch().SwitchTo(game.Saver(), Stage(1)));
    ASSERT_TRUE(game.RunUntilSwitched());
    // The subscriber writes to locals of this test, so it is detached before the game goes on to
    // quit.
    subscription.Dispose();
    EXPECT_EQ(messages, 1);
    EXPECT_TRUE(savedBeforeTheMessage);
    EXPECT_THAT(game.LoadedScenes(), ElementsAre("Hilltop", "UI"));
    EXPECT_EQ(game.CurrentStage(), "Hilltop");
    EXPECT_EQ(game.ContextOfScene("UI")->Parent(), game.StageContext());
    // The file was written by the old stage's saver on the way out, so it still names the stage
    // being left.
    EXPECT_EQ(ReadSave()["StageSettings"]["LastStage"], "Riverside") << "the new stage has not saved yet";
    EXPECT_EQ(game.Transport().Requests().size(), 1u) << "the internet time is fetched once a process";

    // The new stage's saver is the one that hears the quit.
    Quit();
    const nlohmann::json saved = ReadSave();
    EXPECT_EQ(saved["StageSettings"]["LastStage"], "Hilltop");
    EXPECT_THAT(saved["StageSettings"]["UnlockedStages"].get<std::vector<std::string>>(),
                UnorderedElementsAre("Riverside", "Hilltop"));
    EXPECT_EQ(Start().CurrentStage(), "Hilltop") << "the next run opens the stage left last";
}

TEST_F(StageSwitchTest, RefusesAStageWithoutASceneAndASecondSwitchUnderWay) {
    HeadlessGame& game = Start();
    std::filesystem::remove(SaveFile());
    EXPECT_FALSE(Switch().SwitchTo(game.Saver(), Stage(2))) << "the placeholder stage has no scene";
    // A few frames give a load that was started in spite of the refusal the time to show up in the
    // scene list.
    game.RunFrames(5);
    EXPECT_THAT(game.LoadedScenes(), ElementsAre("Riverside", "UI"));
    EXPECT_FALSE(std::filesystem::exists(SaveFile())) << "a refused switch saves nothing";
    EXPECT_TRUE(_log.Contains(engine::io::LogChannel::Warning, "unable to switch to stage Coastline"));

    ASSERT_TRUE(Switch().SwitchTo(game.Saver(), Stage(1)));
    // No frame has run since the first call, so that switch is still under way and this one is
    // refused. The scenes below confirm that the first target won.
    EXPECT_FALSE(Switch().SwitchTo(game.Saver(), Stage(0)));
    ASSERT_TRUE(game.RunUntilSwitched());
    EXPECT_THAT(game.LoadedScenes(), ElementsAre("Hilltop", "UI"));
}

} // namespace
} // namespace App::scenario

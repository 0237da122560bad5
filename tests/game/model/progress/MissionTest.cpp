/*
 * Checks how a mission is built from its asset: its short name, translated title, reward, number
 * within the stage, and goals tied to upgrades or cards. The fixture first gives the stage its
 * yard upgrade and binds the mission factories, and only then starts the container by resolving
 * from it. Make() fills a temporary asset and passes it to the mission factory. Tests that depend
 * on saved state change the context's record before calling Make(), and tests for bad input
 * compare the whole recorded log.
 */
#include "game/model/progress/Mission.h"

#include "game/model/assets/MissionSO.h"
#include "game/model/progress/Goal.h"
#include "game/model/progress/ICardUpgrades.h"
#include "game/model/progress/MissionCounter.h"
#include "tests/game/model/progress/ModelTestContext.h"

#include <gtest/gtest.h>

#include <map>

namespace AppData::Entities::Tests {
namespace {

// Card lookup backed by a map that the fixture fills, so a card can exist without being among the
// stage's upgrades.
class TestCards final : public ICardUpgrades {
public:
    // The returned pointer stays owned by the map, and an unknown name gives null. The view is
    // copied into a string because the map's default comparison takes only its own key type.
    Upgrades::EntityUpgrade* FindCardUpgrade(std::string_view name) const override {
        const auto found = Cards.find(std::string(name));
        return found == Cards.end() ? nullptr : found->second.get();
    }
    std::map<std::string, std::unique_ptr<Upgrades::EntityUpgrade>> Cards;
};

// Upgrade and card both default to null, which suits goals such as a customer total that refer to
// neither.
MissionGoalSO MakeGoal(std::string name, MissionGoalType type, std::int32_t value,
                       UpgradeRef upgrade = nullptr, UpgradeRef card = nullptr) {
    MissionGoalSO goal;
    goal.Name = std::move(name);
    goal.Type = type;
    goal.Value = value;
    goal.Upgrade = std::move(upgrade);
    goal.Card = std::move(card);
    return goal;
}

// The yard can be found only through the stage's upgrades and the octopus only through the cards,
// so a goal that looks in the wrong place finds nothing.
class MissionTest : public ::testing::Test {
protected:
    MissionTest() {
        _yard = MakeUpgrade("Yard", 5);
        // Set before anything is resolved, so the yard is already there when the container starts.
        _context.Stage.Upgrades = {_yard};
        _octopus = MakeUpgrade("Octopus", 3);
        auto& c = _context.Unstarted();
        c.Bind<ICardUpgrades>().FromInstance(_cards);
        c.Bind<MissionCounter>().AsSingle();
        c.Bind<Goal::Factory>().AsSingle();
        c.Bind<Mission::Factory>().AsSingle();
    }

    void SetUp() override {
        // Resolving starts the container, so this waits until the constructor has made every
        // binding.
        _cards.Cards["Octopus"] = _context.Resolve<Upgrades::EntityUpgrade::Factory>().Create(_octopus);
    }

    // The asset is a local that is gone once this returns, so what the tests read afterwards has
    // to be held by the mission itself.
    std::unique_ptr<Mission> Make(std::string name, std::int32_t reward,
                                  std::vector<MissionGoalSO> goals = {}) {
        MissionSO asset;
        asset.Name = std::move(name);
        asset.Reward = reward;
        asset.Goals = std::move(goals);
        return _context.Resolve<Mission::Factory>().Create(asset);
    }

    ModelTestContext _context;
    std::shared_ptr<UpgradeSO> _yard;
    std::shared_ptr<UpgradeSO> _octopus;
    TestCards _cards;
};

TEST_F(MissionTest, TakesItsNamesRewardAndTextFromTheAsset) {
    auto mission = Make("Missions.Stage1.Yard.FirstCars", 25);
    EXPECT_EQ(mission->Name, "FirstCars");
    EXPECT_EQ(mission->DisplayName, "First cars in the yard");
    EXPECT_EQ(mission->Reward, 25);
    EXPECT_EQ(mission->RewardText, "<sprite index=43>25");
    EXPECT_FALSE(mission->Completed.Value());
    EXPECT_FALSE(mission->RewardCollected.Value());
    EXPECT_FALSE(mission->RewardVideo);

    // The name is the fourth dot-separated part and not the last one: "a.b.c.Delta.e" gives
    // "Delta".
    auto longer = Make("a.b.c.Delta.e", 1);
    EXPECT_EQ(longer->Name, "Delta");
    // A key the table lacks shows as the whole configured name.
    EXPECT_EQ(longer->DisplayName, "a.b.c.Delta.e");
}

TEST_F(MissionTest, AMissionCollectedInAnEarlierRunStartsCompletedAndCollected) {
    // The record holds short names, so "FirstCars" matches the asset
    // "Missions.Stage1.Yard.FirstCars". It is filled before Make() because the starting state is
    // checked straight after creation.
    _context.Stage.Record.CollectedMissions = {"Other", "FirstCars"};
    auto collected = Make("Missions.Stage1.Yard.FirstCars", 25);
    auto open = Make("Missions.Stage1.Yard.MoreCars", 25);
    EXPECT_TRUE(collected->Completed.Value());
    EXPECT_TRUE(collected->RewardCollected.Value());
    EXPECT_FALSE(open->Completed.Value());
    EXPECT_FALSE(open->RewardCollected.Value());
}

TEST_F(MissionTest, RewardMultiplierRoundsHalfToEvenAndKeepsTheText) {
    struct Case {
        std::int32_t Reward;
        float Multiplier;
        std::int32_t Expected;
    };
    // Three of the products end in a half: 7.5 goes up to 8, 2.5 goes down to 2 and 3.5 goes up to
    // 4, each to the even neighbour. Plain rounding up would give 3 for the third case.
    for (const Case& c : {Case{25, 2.0f, 50}, Case{5, 1.5f, 8}, Case{5, 0.5f, 2}, Case{7, 0.5f, 4}}) {
        auto mission = Make("Missions.Stage1.Yard.FirstCars", c.Reward);
        mission->RewardMultiplier(c.Multiplier);
        EXPECT_EQ(mission->Reward, c.Expected) << c.Reward << " x " << c.Multiplier;
        EXPECT_EQ(mission->RewardText, "<sprite index=43>" + std::to_string(c.Reward));
    }
}

TEST_F(MissionTest, NumbersTheMissionsOfItsStageFromOne) {
    auto first = Make("Missions.Stage1.Yard.A", 1);
    auto second = Make("Missions.Stage1.Yard.B", 1);
    EXPECT_EQ(first->MissionNumber, 1);
    EXPECT_EQ(second->MissionNumber, 2);

    // A stage built again gets a context, and a counter, of its own.
    ModelTestContext reloaded;
    // The fixture's bindings cover only its own context, so the second one needs the same set
    // again before its first Resolve().
    auto& c = reloaded.Unstarted();
    c.Bind<ICardUpgrades>().FromInstance(_cards);
    c.Bind<MissionCounter>().AsSingle();
    c.Bind<Goal::Factory>().AsSingle();
    c.Bind<Mission::Factory>().AsSingle();
    MissionSO asset;
    asset.Name = "Missions.Stage1.Yard.A";
    EXPECT_EQ(reloaded.Resolve<Mission::Factory>().Create(asset)->MissionNumber, 1);
}

TEST_F(MissionTest, BuildsItsGoalsInOrderWithTheirUpgradesAndCards) {
    // The three goals cover a stage upgrade, no reference at all, and a card, so each lookup is
    // seen to fill its own field and leave the other null.
    auto mission = Make("Missions.Stage1.Yard.FirstCars", 25,
                        {MakeGoal("Goals.Yard.Level2", MissionGoalType::Upgrade, 2, _yard),
                         MakeGoal("Goals.Customers.Total", MissionGoalType::CustomersTotal, 10),
                         MakeGoal("Goals.Octopus", MissionGoalType::Card, 1, nullptr, _octopus)});
    const auto& goals = mission->Goals();
    ASSERT_EQ(goals.size(), 3u);

    EXPECT_EQ(goals[0]->Name, "Goals.Yard.Level2");
    EXPECT_EQ(goals[0]->DisplayName, "Raise the yard to level 2");
    EXPECT_EQ(goals[0]->Type, MissionGoalType::Upgrade);
    EXPECT_EQ(goals[0]->Value, 2);
    EXPECT_EQ(goals[0]->Upgrade, _context.Registry().Find("Yard"));
    EXPECT_EQ(goals[0]->Card, nullptr);

    EXPECT_EQ(goals[1]->Type, MissionGoalType::CustomersTotal);
    EXPECT_EQ(goals[1]->Upgrade, nullptr);
    EXPECT_EQ(goals[1]->Card, nullptr);

    // Compared by address: the goal points at the very upgrade the card lookup holds, not at a
    // copy.
    EXPECT_EQ(goals[2]->Card, _cards.Cards["Octopus"].get());
    EXPECT_EQ(goals[2]->Upgrade, nullptr);

    for (const auto& goal : goals) {
        EXPECT_FALSE(goal->Completed.Value());
        EXPECT_EQ(goal->Progress.Value(), 0.0f);
    }
}

TEST_F(MissionTest, LeavesOutAGoalNamingAnUpgradeTheStageLacks) {
    // "Fence" is put neither in the stage's upgrades nor in the cards, so both kinds of lookup
    // fail. The goal after them must survive and moves up to index 0.
    auto missing = MakeUpgrade("Fence", 3);
    auto mission = Make("Missions.Stage1.Yard.FirstCars", 25,
                        {MakeGoal("Goals.Fence", MissionGoalType::Upgrade, 1, missing),
                         MakeGoal("Goals.Card", MissionGoalType::Card, 1, nullptr, missing),
                         MakeGoal("Goals.Customers.Total", MissionGoalType::CustomersTotal, 10)});
    ASSERT_EQ(mission->Goals().size(), 1u);
    EXPECT_EQ(mission->Goals()[0]->Name, "Goals.Customers.Total");
    // Comparing the full list also shows that the valid goal logged nothing and that the errors
    // come in goal order.
    EXPECT_EQ(
        _context.Logger.Lines,
        (std::vector<std::string>{"E Mission \"FirstCars\": goal \"Goals.Fence\" names \"Fence\", which the "
                                  "stage does not have; the goal is left out",
                                  "E Mission \"FirstCars\": goal \"Goals.Card\" names \"Fence\", which the "
                                  "stage does not have; the goal is left out"}));
}

TEST_F(MissionTest, AShortNameIsKeptWholeWithAnError) {
    // Two parts are too few to hold a fourth, so the mission is still made, under its full name.
    auto mission = Make("Missions.Short", 5);
    EXPECT_EQ(mission->Name, "Missions.Short");
    EXPECT_EQ(
        _context.Logger.Lines,
        (std::vector<std::string>{
            "E Mission \"Missions.Short\" has fewer than four dot-separated parts; using the whole name"}));
}

} // namespace
} // namespace AppData::Entities::Tests

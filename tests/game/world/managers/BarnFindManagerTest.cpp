/*
 * Checks when the barn find spawner makes offers, by running simulated time on a rules stage and
 * watching the shared list of finds and the spawn timer. The fixture sets a 30 second interval and
 * brings up the manager, whose first offer arrives at once; tests then move offers through their
 * states with the update command and count what follows. An open offer blocks the next one, a
 * closed one does not. The last tests cover the tutorial, which holds the spawner back until it
 * ends.
 */
#include "game/model/blueprints/IStageBP.h"
#include "game/model/configs/BarnFindConfig.h"
#include "game/model/places/BarnFindAD.h"
#include "game/rules/barnfind/BarnFindState.h"
#include "game/rules/barnfind/UpdateBarnFindHandler.h"
#include "tests/game/rules/marketplace/MarketplaceTestStage.h"

#include "engine/mediator/Mediator.h"

#include <gtest/gtest.h>

#include <memory>

namespace App::Tests {
namespace {

using AppData::Entities::BarnFindAD;
using AppData::Entities::BarnFindType;
using BarnFind::BarnFindManager;
using BarnFind::Commands::UpdateBarnFindHandler;

constexpr float Interval = 30.0f;

// The spawner on a stage without a tutorial, with finds every 30 simulated seconds.
class BarnFindManagerTest : public ::testing::Test {
protected:
    BarnFindManagerTest() {
        // The interval is set before the manager is requested, so the timer is already on 30
        // seconds when a test starts counting.
        SetUpgradeValue(stage.Get<AppData::Configs::BarnFindConfig>().EagleEyeProperty, Interval);
        stage.Get<BarnFindManager>();
    }

    BarnFind::BarnFindState& Finds() { return stage.Get<BarnFind::BarnFindState>(); }
    // Dereferences the spawn timer, which is null while a tutorial holds the spawner back, so it
    // is usable only once the spawner has started.
    const TickTimer& Timer() { return *stage.Get<BarnFindManager>().SpawnTimer(); }
    int Count() { return Finds().BarnFinds.Count(); }
    // Needs at least one find. The reference follows the list, so a test that wants to keep an
    // offer across a spawn copies the pointer, as with first below.
    const std::shared_ptr<BarnFindAD>& Newest() { return Finds().BarnFinds[Count() - 1]; }
    void Move(const std::shared_ptr<BarnFindAD>& offer, BarnFindType state) {
        // The handler finds the offer by its id and has to return the same object, not a copy.
        ASSERT_EQ(stage.Send(UpdateBarnFindHandler::UpdateBarnFindCommand(offer->Id, state)), offer);
    }

    RulesTestStage stage;
};

TEST_F(BarnFindManagerTest, TheFirstOfferComesAtOnceOnAStageWithoutATutorial) {
    ASSERT_NE(stage.Get<BarnFindManager>().SpawnTimer(), nullptr);
    EXPECT_EQ(Timer().Name(), BarnFindManager::SpawnTimerName);
    EXPECT_TRUE(Timer().Loop());
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(Newest()->State.Value(), BarnFindType::Enroute);
}

TEST_F(BarnFindManagerTest, AnOpenOfferHoldsTheNextOneBackUntilItCloses) {
    const auto first = Newest();
    // The timer runs out at 30 seconds while the offer is still Enroute, so nothing is spawned and
    // half a second of the retry period has passed.
    stage.RunSeconds(Interval + 0.5f);
    EXPECT_EQ(Count(), 1) << "the truck is still on its way";
    // The spawner now retries every second.
    EXPECT_LE(Timer().TimeRemaining(), 1.0f);

    Move(first, BarnFindType::Available);
    stage.RunSeconds(5.0f);
    EXPECT_EQ(Count(), 1) << "the offer waits for the player";

    Move(first, BarnFindType::Declined);
    // A retry is at most one second away, so 1.05 seconds are sure to contain one, and too short
    // for a second offer.
    stage.RunSeconds(1.05f);
    ASSERT_EQ(Count(), 2);
    EXPECT_NE(Newest(), first);
    EXPECT_EQ(Newest()->State.Value(), BarnFindType::Enroute);
    // Back to the full interval for the one after.
    EXPECT_GT(Timer().TimeRemaining(), Interval - 1.5f);
}

TEST_F(BarnFindManagerTest, ClosedOffersDoNotBlockTheNextOne) {
    Move(Newest(), BarnFindType::Available);
    Move(Newest(), BarnFindType::Expired);
    // Stops at 29 of 30 seconds, then runs on to 30.5, so the offer has to come at the normal
    // interval and not right when the old one closes.
    stage.RunSeconds(Interval - 1.0f);
    EXPECT_EQ(Count(), 1);
    stage.RunSeconds(1.5f);
    EXPECT_EQ(Count(), 2);
}

TEST_F(BarnFindManagerTest, AChangedIntervalTakesEffectOnTheRunningTimer) {
    Move(Newest(), BarnFindType::Available);
    Move(Newest(), BarnFindType::Declined);
    stage.RunSeconds(5.0f);
    SetUpgradeValue(stage.Get<AppData::Configs::BarnFindConfig>().EagleEyeProperty, 10.0f);
    // The seconds already counted stay counted.
    stage.RunSeconds(4.0f);
    // 5 + 4 = 9 seconds are below the new interval of 10. The next 1.5 seconds reach 10.5, which
    // is enough only if the first 5 still count; a restarted timer would stand at 5.5.
    EXPECT_EQ(Count(), 1);
    stage.RunSeconds(1.5f);
    EXPECT_EQ(Count(), 2);
}

TEST(BarnFindManagerTutorialTest, TheSpawnerWaitsForTheTutorialAndStartsOnce) {
    RulesTestStage stage;
    // A manager of its own, watching a tutorial that is running.
    Tutorial::TutorialState tutorial(stage.Container(), stage.Get<Blueprint::Stage1::IStageBP>());
    tutorial.TutorialEnabled.Set(true);
    auto& finds = stage.Get<BarnFind::BarnFindState>();
    auto& timers = stage.Get<TickTimer::Pool>();
    // The list and the timer pool belong to the stage and may already be in use, so the checks
    // below compare with these starting counts.
    const int offers = finds.BarnFinds.Count();
    const std::size_t runningTimers = timers.NumActive();
    BarnFindManager manager(stage.Get<engine::mediator::Mediator>(), finds,
                            stage.Get<AppData::Configs::BarnFindConfig>(), timers, tutorial,
                            stage.Get<BarnFindBehavior::Pool>(), stage.Bus);
    EXPECT_EQ(manager.SpawnTimer(), nullptr);
    EXPECT_EQ(finds.BarnFinds.Count(), offers);

    tutorial.TutorialEnabled.Set(false);
    const TickTimer* timer = manager.SpawnTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(finds.BarnFinds.Count(), offers + 1);
    EXPECT_EQ(timers.NumActive(), runningTimers + 1);

    // A second end of the tutorial must change nothing. The same pointer alone would not prove it,
    // so the timers and the offers are counted too.
    tutorial.TutorialEnabled.Set(true);
    tutorial.TutorialEnabled.Set(false);
    EXPECT_EQ(manager.SpawnTimer(), timer);
    EXPECT_EQ(timers.NumActive(), runningTimers + 1) << "a second spawner would double the finds";
    EXPECT_EQ(finds.BarnFinds.Count(), offers + 1);
}

TEST(TutorialStateTest, AStageWithoutATutorialDoesNotRunOne) {
    RulesTestStage stage;
    EXPECT_FALSE(stage.Get<Tutorial::TutorialState>().TutorialEnabled.Value());
}

} // namespace
} // namespace App::Tests

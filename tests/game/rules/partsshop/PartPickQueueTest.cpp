/*
 * Checks how reserved vehicle parts are worked through and stored as fixed steps run. Reserving
 * puts a part into PickingParts, steps raise its progress, and a finished part leaves the queue
 * for the storage. The tests then disturb this path: a part is cancelled in the middle of a step,
 * its vehicle leaves the yard, or it is finished before it is queued. To reach the end of picking
 * within one step, they set the progress by hand to just below 1.
 */
#include "game/rules/partsshop/PartPickQueue.h"

#include "game/model/configs/CardsConfig.h"
#include "game/model/configs/ICardState.h"
#include "game/model/upgrades/Card.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/rules/partsshop/CancelTakePartHandler.h"
#include "tests/game/rules/partsshop/PartsShopTestStage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace App::Tests {
namespace {

using AppData::Entities::VehiclePart;
using Cancel = PartsShop::Commands::CancelTakePartHandler::CancelTakePartCommand;

// The department's picking queue as the stage's fixed steps work it, on a yard with one vehicle of
// three parts and the department built.
class PartPickQueueTest : public ::testing::Test {
protected:
    PartPickQueueTest()
        : stage(PartsShopSave(R"({ "JunkVehicles": [ )" + YardPickup(7, 2, {"Hood", "Door1", "Door2"}) +
                              " ] }")) {
        // The money is set first so that it is there when the upgrade that builds the department
        // is bought. EXPECT is used because the fatal ASSERT macros cannot be used in a
        // constructor.
        stage.Get<StageState>().Money.Set(1.0e7f);
        EXPECT_TRUE(stage.Upgrade("PartsDepartment").Upgrade());
    }
    PartsShop::PartPickQueue& Queue() { return stage.Get<PartsShop::PartPickQueue>(); }
    std::shared_ptr<VehiclePart> Reserve(const std::string& name) {
        return stage.YardVehicle(7)->PlayerReservePart(name);
    }
    // Raises the card's level until the queue works on enough parts at once. Ten tries bound the
    // loop, so a card that does not get there ends in a failed assertion and not in an endless
    // loop.
    void AtLeastInParallel(int count) {
        auto& octopus = stage.Get<AppData::Configs::ICardState>().OctopusCard().Upgrade;
        for (int i = 0; i < 10 && Queue().PartsInParallel() < count; ++i) {
            octopus.IncreaseLevel();
            octopus.Update();
        }
        ASSERT_GE(Queue().PartsInParallel(), count);
    }
    float Step() { return stage.Stage.FixedSteps.StepLength(); }

    PartsShopTestStage stage;
};

TEST_F(PartPickQueueTest, APartTakesTheCardsSecondsAndThenMovesIntoTheStorage) {
    auto hood = Reserve("Hood");
    ASSERT_NE(hood, nullptr);
    const float seconds = Queue().SecondsPerPart(Step());
    stage.Stage.RunSeconds(seconds / 2.0f);
    EXPECT_NEAR(hood->PickingProgress.Value(), 0.5f, 0.02f);
    EXPECT_TRUE(stage.Shop().PickingParts.Contains(hood));

    // The second half is run with two steps to spare, because the picking time need not be a whole
    // number of steps.
    stage.Stage.RunSeconds(seconds / 2.0f + 2.0f * Step());
    EXPECT_FALSE(stage.Shop().PickingParts.Contains(hood));
    EXPECT_TRUE(stage.Shop().IsStored(hood));
}

TEST_F(PartPickQueueTest, APartCancelledWhileAnEarlierOneCompletesIsNotWorkedOnInThatStep) {
    // Both parts have to be in work in the same step; with one at a time the door would be left
    // alone even without the cancellation, and the test would show nothing.
    AtLeastInParallel(2);
    auto hood = Reserve("Hood");
    auto door = Reserve("Door1");
    // At 0.9999 a single step is enough to finish either part, so the door would be stored too if
    // the step still worked on it after the cancellation.
    hood->PickingProgress.Set(0.9999f);
    door->PickingProgress.Set(0.9999f);
    // Whoever hears of the hood leaving the queue gives the door up at once.
    auto giveUp = stage.Shop().PickingParts.ObserveRemove().Subscribe(
        [&](const engine::rx::CollectionRemoveEvent<std::shared_ptr<VehiclePart>>& e) {
            // Reacts to the hood alone, so that another part leaving the queue, such as the door,
            // does not send the cancellation again.
            if (e.Value == hood) {
                stage.Send(Cancel(door));
            }
        });

    stage.Stage.RunSteps(1);

    EXPECT_TRUE(stage.Shop().IsStored(hood));
    EXPECT_FALSE(stage.Shop().IsStored(door)) << "a cancelled part must stay on its vehicle";
    EXPECT_EQ(stage.PartOf(7, "Door1"), door);
    // Unchanged progress shows that the step did not touch the door at all, which is stricter than
    // its not being stored.
    EXPECT_FLOAT_EQ(door->PickingProgress.Value(), 0.9999f);
    EXPECT_FALSE(door->TakenByPlayer.Value());
}

TEST_F(PartPickQueueTest, AFinishedPartWhoseVehicleLeftTheYardGivesItsPlaceUp) {
    auto hood = Reserve("Hood");
    auto door = Reserve("Door1");
    hood->PickingProgress.Set(0.9999f);
    auto vehicle = stage.YardVehicle(7);
    // The vehicle goes while its hood is one step from done, so the hood finishes with no vehicle
    // in the yard to take it from. It must not block the queue for the door behind it.
    stage.Yard().JunkVehiclesInYard.Remove(vehicle);

    stage.Stage.RunSteps(2);

    EXPECT_FALSE(stage.Shop().PickingParts.Contains(hood));
    EXPECT_FALSE(stage.Shop().IsStored(hood));
    EXPECT_FALSE(hood->TakenByPlayer.Value());
    // The next part now holds the first place and is worked on.
    ASSERT_EQ(stage.Shop().PickingParts.Count(), 1);
    EXPECT_EQ(stage.Shop().PickingParts.At(0), door);
    const float before = door->PickingProgress.Value();
    stage.Stage.RunSteps(1);
    EXPECT_GT(door->PickingProgress.Value(), before);
}

TEST_F(PartPickQueueTest, APartQueuedAlreadyFinishedIsStoredAtTheNextStep) {
    auto hood = stage.PartOf(7, "Hood");
    // Setting the progress to 1 marks the part as completed before it is queued, so no later
    // change of progress will announce it; the next step has to notice it.
    hood->PickingProgress.Set(1.0f);
    ASSERT_TRUE(hood->PickingCompleted.Value());
    ASSERT_EQ(Reserve("Hood"), hood);
    EXPECT_TRUE(stage.Shop().PickingParts.Contains(hood)) << "nothing completes while it is being queued";

    stage.Stage.RunSteps(1);
    EXPECT_TRUE(stage.Shop().IsStored(hood));
    EXPECT_TRUE(stage.Shop().PickingParts.Empty());
}

TEST_F(PartPickQueueTest, TheCardTimeIsNeverShorterThanOneStep) {
    const float step = Step();
    EXPECT_GE(Queue().SecondsPerPart(step), step);
    // The result is the longer of the card's time and the step, so a step of a million seconds
    // comes back unchanged.
    EXPECT_FLOAT_EQ(Queue().SecondsPerPart(1.0e6f), 1.0e6f)
        << "a step longer than the card's time is the time";
    EXPECT_GE(Queue().PartsInParallel(), 1);
}

} // namespace
} // namespace App::Tests

/*
 * Follows barn-find trucks through their whole trip on a small test road: spawning with a vehicle
 * aboard, driving in, waiting, being answered or expiring, and leaving for the pool. The tests
 * take an offer, look up its truck, and let DriveIn and DriveOff step the stage until the offer
 * becomes Available or disappears. Between those calls they send answers or change the yard, the
 * timeout, upgrades or the open panel, and check the offer's state against the truck, its vehicle
 * and the yard. Ninety steps make one second.
 */
#include "game/frame/UIState.h"
#include "game/model/configs/BarnFindConfig.h"
#include "game/model/layout/YardSpotComponent.h"
#include "game/model/places/BarnFindAD.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/tutorial/TutorialState.h"
#include "game/world/EntityNotification.h"
#include "game/world/agents/IPathFinder.h"
#include "game/frame/GameSoundType.h"
#include "game/world/barnfind/BarnFindBehavior.h"
#include "game/world/yard/JunkVehicleBehavior.h"
#include "tests/game/world/barnfind/BarnFindTestStage.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Outline.h"
#include "engine/text/Format.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>
#include <string>
#include <vector>

namespace App::Tests {
namespace {

using AppData::Entities::BarnFindAD;
using AppData::Entities::BarnFindType;

// The test framework builds a new fixture for each test, so each starts with a fresh stage whose
// manager has brought one offer.
class BarnFindTest : public ::testing::Test {
protected:
    // The first offer's truck, checked to exist.
    BarnFindBehavior& Truck(const std::shared_ptr<BarnFindAD>& offer) {
        BarnFindBehavior* truck = t.TruckOf(offer);
        EXPECT_NE(truck, nullptr);
        return *truck;
    }
    float DistanceTo(const BarnFindBehavior& truck, const glm::vec3& point) const {
        return glm::distance(truck.GetTransform().Position(), point);
    }
    // Index of the first log line holding `text`; -1 when none does.
    int LineOf(const std::string& text) {
        const auto& lines = t.Stage().Logs().Lines();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].Text.find(text) != std::string::npos) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    // Takes every free yard spot, as forklift jobs reserving them would.
    void FillYard() {
        // Changes the list the game itself watches and runs no step, so a test can tell what
        // reacts at once from what waits for the next tick.
        auto& free = t.YardState().YardAvailableSpots;
        while (!free.Empty()) {
            free.RemoveAt(0);
        }
    }

    BarnFindTestStage t;
};

TEST_F(BarnFindTest, ATruckStartsAtASpawnPointWithTheOffersVehicleOnItsFlatbed) {
    const auto offer = t.FirstOffer();
    BarnFindBehavior& truck = Truck(offer);
    // Shares ownership of the vehicle, so it can still be compared after the offer lets go of it.
    const auto vehicle = offer->JunkVehicle;
    ASSERT_NE(vehicle, nullptr);

    // Before the first step: the view already stands on the flatbed.
    ASSERT_NE(truck.JunkVehicleBehavior, nullptr);
    EXPECT_EQ(truck.JunkVehicleBehavior->Data(), vehicle);
    EXPECT_TRUE(truck.JunkVehicleBehavior->IsSpawned());
    EXPECT_EQ(truck.JunkVehicleBehavior->GetTransform().Parent(), truck.FlatbedPosition);
    EXPECT_NE(truck.FlatbedPosition, &truck.GetTransform()) << "the template's flatbed object";
    EXPECT_EQ(truck.FlatbedPosition->Object().Name(), "FlatbedPosition");
    EXPECT_EQ(truck.Object().Name(), "BarnFind");
    EXPECT_TRUE(truck.Object().ActiveSelf());
    EXPECT_EQ(truck.Id, offer->Id);
    EXPECT_EQ(truck.Timeout, -1.0f);
    EXPECT_EQ(truck.Destination, t.YardState().BarnFindSpot);
    // Either end of the road may be picked as the start, so both are accepted.
    EXPECT_TRUE(truck.Home == BarnFindTestStage::West || truck.Home == BarnFindTestStage::East);
    // Exact equality holds because no step has moved the truck yet.
    EXPECT_EQ(truck.GetTransform().Position(), truck.Home);
    EXPECT_EQ(offer->State.Value(), BarnFindType::Enroute);

    // The default logger of the test stage writes Trace lines.
    const int state = LineOf(engine::text::Format("{0}: state changed to Enroute", offer->Id));
    const int created =
        LineOf(engine::text::Format("{0}: created junk vehicle {1}", offer->Id, vehicle->Id()));
    const int attached =
        LineOf(engine::text::Format("{0}: spawned and attached junk vehicle {1}", offer->Id, vehicle->Id()));
    // LineOf gives -1 for a missing line, so this check and the two rising comparisons together
    // also prove that the other two lines were written.
    ASSERT_GE(state, 0);
    EXPECT_LT(state, created);
    EXPECT_LT(created, attached);
}

TEST_F(BarnFindTest, ATruckIsTappableOnTheBarnFindLayer) {
    BarnFindBehavior& truck = Truck(t.FirstOffer());
    // Layer, tree and outline come with the template the stage loads, so this also covers the
    // loading of the template.
    EXPECT_EQ(truck.Object().Layer(), GameLayers::BarnFindIndex);
    EXPECT_NE(truck.Tree(), nullptr);
    EXPECT_NE(truck.Outline, nullptr);
}

TEST_F(BarnFindTest, ItDrivesInHonksAndOpensTheOffer) {
    const auto offer = t.FirstOffer();
    BarnFindBehavior& truck = Truck(offer);
    // Counted before the drive, so only the honks of this arrival matter.
    const int honks = t.Played(GameSoundType::BarnFindHonk);

    ASSERT_TRUE(t.DriveIn(offer));
    EXPECT_LT(DistanceTo(truck, truck.Destination), 1.0f);
    EXPECT_EQ(t.Played(GameSoundType::BarnFindHonk), honks + 1);
    // It waits there, vehicle still aboard.
    t.Steps(90);
    EXPECT_EQ(offer->State.Value(), BarnFindType::Available);
    EXPECT_LT(DistanceTo(truck, truck.Destination), 1.0f);
    // One more second of waiting adds no second honk: it belongs to the arrival, not to the
    // waiting.
    EXPECT_EQ(t.Played(GameSoundType::BarnFindHonk), honks + 1);
    ASSERT_NE(truck.JunkVehicleBehavior, nullptr);
    EXPECT_EQ(truck.JunkVehicleBehavior->GetTransform().Parent(), truck.FlatbedPosition);
}

TEST_F(BarnFindTest, TheTruckDrivesAtTheHelpingHandSpeed) {
    const auto offer = t.FirstOffer();
    BarnFindBehavior& truck = Truck(offer);
    const auto& helpingHand = t.Get<AppData::Configs::BarnFindConfig>().HelpingHandProperty;
    // The speed is 10 plus 10 for each unit of the upgrade value, so a value of 2 gives 10 + 20 =
    // 30.
    EXPECT_FLOAT_EQ(truck.PathFinder->TravelSpeed().Value(), 10.0f + 10.0f * helpingHand.Value());

    // The truck is already on the road, so its speed has to follow the upgrade live and not only
    // at spawn.
    SetUpgradeValue(helpingHand, 2.0f);
    EXPECT_FLOAT_EQ(truck.PathFinder->TravelSpeed().Value(), 30.0f);
    const glm::vec3 before = truck.GetTransform().Position();
    // Three units is far less than the 60 from either spawn point to the junction, so the truck
    // can't reach a bend and the straight distance equals the distance driven.
    t.Steps(9);
    // A tenth of a second at 30 units a second, on the first straight of its road.
    EXPECT_NEAR(glm::distance(truck.GetTransform().Position(), before), 3.0f, 0.05f);
}

TEST_F(BarnFindTest, WhileTheTutorialRunsTrucksStartAndEndAtItsPoint) {
    // Set before the offer is added, because the truck gets its start point when it spawns. The
    // stage's first offer is not used here for that reason.
    t.Get<Tutorial::TutorialState>().TutorialEnabled.Set(true);
    const auto offer = t.AddOffer();
    BarnFindBehavior& truck = Truck(offer);
    EXPECT_EQ(truck.Home, BarnFindBehavior::TutorialSpawn);
    EXPECT_EQ(truck.GetTransform().Position(), BarnFindBehavior::TutorialSpawn);

    ASSERT_TRUE(t.DriveIn(offer));
    ASSERT_EQ(t.Answer(offer, BarnFindType::Declined), offer);
    // Checked before waiting for the offer to go, so the truck is seen to reach the tutorial point
    // on its way out, not just to vanish.
    ASSERT_TRUE(t.StepsUntil([&] { return DistanceTo(truck, BarnFindBehavior::TutorialSpawn) < 1.0f; }));
    ASSERT_TRUE(t.DriveOff(offer));
}

TEST_F(BarnFindTest, AnAcceptedVehicleStaysInItsYardSpotAfterTheTruckHasGone) {
    const auto offer = t.FirstOffer();
    BarnFindBehavior& truck = Truck(offer);
    const auto vehicle = offer->JunkVehicle;
    ASSERT_TRUE(t.DriveIn(offer));
    // Kept now, because the truck drops its own pointer once the vehicle is handed over.
    JunkVehicleBehavior* view = truck.JunkVehicleBehavior;
    ASSERT_NE(view, nullptr);
    // Read before the answer, while the list still holds the free spots; the vehicle is expected
    // in the first one.
    YardSpotComponent* spot = t.YardState().YardAvailableSpots[0];

    ASSERT_EQ(t.Answer(offer, BarnFindType::Accepted), offer);
    EXPECT_EQ(offer->State.Value(), BarnFindType::Accepted);
    // The handover is finished when the command returns, without a step: the view moves under the
    // spot, and both the truck and the offer let go of the vehicle.
    EXPECT_EQ(view->GetTransform().Parent(), &spot->GetTransform());
    EXPECT_EQ(truck.JunkVehicleBehavior, nullptr);
    EXPECT_EQ(offer->JunkVehicle, nullptr);
    EXPECT_TRUE(t.YardState().JunkVehiclesInYard.Contains(vehicle));

    // Compared as a difference, since the stage may have other trucks on the road.
    const std::size_t trucks = t.TruckPool().NumActive();
    ASSERT_TRUE(t.DriveOff(offer));
    EXPECT_EQ(t.TruckPool().NumActive(), trucks - 1);
    // The truck is inactive but still exists in its pool, so the reference can be read.
    EXPECT_FALSE(truck.Object().ActiveSelf());
    // The view now belongs to the yard; if it were still tied to the truck, it would be despawned
    // along with it.
    EXPECT_TRUE(view->IsSpawned());
    EXPECT_EQ(view->Data(), vehicle);
    EXPECT_EQ(view->GetTransform().Parent(), &spot->GetTransform());
}

TEST_F(BarnFindTest, ADeclinedVehicleLeavesWithTheTruckAndGoesBackToItsPool) {
    const auto offer = t.FirstOffer();
    BarnFindBehavior& truck = Truck(offer);
    ASSERT_TRUE(t.DriveIn(offer));
    JunkVehicleBehavior* view = truck.JunkVehicleBehavior;
    ASSERT_NE(view, nullptr);
    // Kept to show that a declined vehicle takes no yard spot.
    const int yardSpots = t.YardState().YardAvailableSpots.Count();

    ASSERT_EQ(t.Answer(offer, BarnFindType::Declined), offer);
    // On its way home, the vehicle aboard.
    t.Steps(90);
    // One second after the answer the truck has left the barn-find spot, and the vehicle is still
    // under its flatbed.
    EXPECT_GT(DistanceTo(truck, truck.Destination), 1.0f);
    EXPECT_EQ(view->GetTransform().Parent(), truck.FlatbedPosition);

    // Copied by value before the truck is taken back, because a pooled truck may be given another
    // home for its next offer.
    const glm::vec3 home = truck.Home;
    ASSERT_TRUE(t.DriveOff(offer));
    EXPECT_LT(glm::distance(truck.GetTransform().Position(), home), 1.0f);
    // Taking the truck back also despawns the vehicle it still carries, unlike an accepted one,
    // which has left the truck by then.
    EXPECT_FALSE(view->IsSpawned());
    EXPECT_FALSE(t.Get<JunkVehicleBehavior::Pool>().IsActive(*view));
    EXPECT_EQ(truck.JunkVehicleBehavior, nullptr);
    EXPECT_EQ(t.TruckOf(offer), nullptr);
    EXPECT_EQ(t.YardState().YardAvailableSpots.Count(), yardSpots);
}

TEST_F(BarnFindTest, ATakenBackTruckServesTheNextOfferFromTheStart) {
    const auto first = t.FirstOffer();
    BarnFindBehavior& truck = Truck(first);
    ASSERT_TRUE(t.DriveIn(first));
    ASSERT_EQ(t.Answer(first, BarnFindType::Declined), first);
    ASSERT_TRUE(t.DriveOff(first));

    // The manager may already have brought another offer while the first truck drove off; one is
    // added only when the list is empty.
    const auto next = t.Finds().BarnFinds.Empty() ? t.AddOffer() : t.FirstOffer();
    ASSERT_EQ(t.TruckOf(next), &truck) << "the pooled truck is reused";
    // The truck lost its vehicle when it was taken back, so the one aboard now has to come from
    // the new offer, and the trip starts at Enroute again.
    ASSERT_NE(truck.JunkVehicleBehavior, nullptr);
    EXPECT_EQ(truck.JunkVehicleBehavior->Data(), next->JunkVehicle);
    EXPECT_EQ(next->State.Value(), BarnFindType::Enroute);
    ASSERT_TRUE(t.DriveIn(next));
    EXPECT_LT(DistanceTo(truck, truck.Destination), 1.0f);
}

TEST_F(BarnFindTest, TheLastFreeYardSpotTakenExpiresTheWaitingOfferOnce) {
    const auto offer = t.FirstOffer();
    BarnFindBehavior& truck = Truck(offer);
    ASSERT_TRUE(t.DriveIn(offer));
    auto& notifications = t.Get<EntityNotification::Pool>();
    // Counted after the arrival and before the yard fills, so only texts caused by the full yard
    // make a difference.
    const std::size_t shown = notifications.NumActive();

    FillYard();
    // The truck's flag follows the list immediately, but the offer's state changes only when the
    // truck next ticks.
    EXPECT_FALSE(truck.YardSpotAvailable);
    EXPECT_EQ(offer->State.Value(), BarnFindType::Available) << "not before the next tick";
    t.Step();
    EXPECT_EQ(offer->State.Value(), BarnFindType::Expired);
    ASSERT_EQ(notifications.NumActive(), shown + 1);

    // The text hangs under the truck as its last child, at its origin.
    engine::core::Transform& truckTransform = truck.GetTransform();
    ASSERT_GT(truckTransform.ChildCount(), 0u);
    auto* text =
        truckTransform.GetChild(truckTransform.ChildCount() - 1).Object().GetComponent<EntityNotification>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), "BarnFind.YardFull");
    EXPECT_FLOAT_EQ(text->DisplaySeconds(), BarnFindBehavior::YardFullSeconds);
    EXPECT_EQ(text->Color(), engine::math::Color::White());

    // It leaves with the vehicle; no second text on the way.
    t.Steps(180);
    EXPECT_EQ(notifications.NumActive(), shown + 1);
    EXPECT_NE(truck.JunkVehicleBehavior, nullptr);
    EXPECT_GT(DistanceTo(truck, truck.Destination), 1.0f);
}

TEST_F(BarnFindTest, AnOfferArrivingAtAFullYardExpiresOnArrival) {
    const auto offer = t.FirstOffer();
    std::vector<BarnFindType> states;
    // Subscribing delivers the current value first, so the list begins with Enroute. Recording is
    // needed because Available and Expired fall in the same step, and a check between steps would
    // see only the last.
    auto watch = offer->State.Subscribe([&](const BarnFindType& state) { states.push_back(state); });
    const std::size_t shown = t.Get<EntityNotification::Pool>().NumActive();
    // Filled while the truck is still on the road; it drives in all the same, and the offer
    // expires only after it has opened.
    FillYard();
    ASSERT_TRUE(t.StepsUntil([&] { return offer->State.Value() != BarnFindType::Enroute; }));
    // Opened, then closed in the same tick: the wait finds no spot at once.
    EXPECT_EQ(states, (std::vector<BarnFindType>{BarnFindType::Enroute, BarnFindType::Available,
                                                 BarnFindType::Expired}));
    EXPECT_EQ(t.Get<EntityNotification::Pool>().NumActive(), shown + 1);
}

TEST_F(BarnFindTest, TheWaitExpiresOnlyWithAPositiveTimeout) {
    const struct {
        float Timeout;
        float WaitSeconds;
        BarnFindType After;
    } cases[] = {
        {-1.0f, 180.0f, BarnFindType::Available},
        {0.0f, 30.0f, BarnFindType::Available},
        {5.0f, 0.2f, BarnFindType::Expired},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Timeout);
        // Each row gets a stage of its own, so no time or state carries over; the fixture's stage
        // is not used.
        BarnFindTestStage stage;
        const auto offer = stage.FirstOffer();
        BarnFindBehavior* truck = stage.TruckOf(offer);
        ASSERT_NE(truck, nullptr);
        // Set while the truck is still driving, so the value is in place when the wait begins.
        truck->Timeout = each.Timeout;
        ASSERT_TRUE(stage.DriveIn(offer));
        const std::size_t shown = stage.Get<EntityNotification::Pool>().NumActive();
        if (each.Timeout > 0.0f) {
            // For 5 s this is 450 - 9 = 441 steps, still waiting; the 18 steps that follow make
            // 459 and pass the limit at 450.
            stage.Steps(static_cast<int>(each.Timeout * 90.0f) - 9);
            EXPECT_EQ(offer->State.Value(), BarnFindType::Available) << "not before its time";
        }
        stage.Steps(static_cast<int>(each.WaitSeconds * 90.0f));
        EXPECT_EQ(offer->State.Value(), each.After);
        EXPECT_EQ(stage.Get<EntityNotification::Pool>().NumActive(), shown) << "a timeout shows no text";
    }
}

TEST_F(BarnFindTest, TheOutlineIsLitWhileTheBarnFindPanelIsOpen) {
    BarnFindBehavior& truck = Truck(t.FirstOffer());
    ASSERT_NE(truck.Outline, nullptr);
    auto& panel = t.Get<UIState>().CurrentManageUI;
    EXPECT_FALSE(truck.Outline->Highlighted());
    panel.Set(GameUserInterfaceType::BarnFind);
    EXPECT_TRUE(truck.Outline->Highlighted());
    // Going straight to another panel must switch the outline off too, not only closing the panel.
    panel.Set(GameUserInterfaceType::ServiceArea);
    EXPECT_FALSE(truck.Outline->Highlighted());
    panel.Set(GameUserInterfaceType::None);
    EXPECT_FALSE(truck.Outline->Highlighted());
}

TEST_F(BarnFindTest, ABarnFindUpgradeFlashesTheOutline) {
    BarnFindBehavior& truck = Truck(t.FirstOffer());
    ASSERT_NE(truck.Outline, nullptr);
    auto& purchased = t.Get<Upgrades::UpgradeState>().UpgradePurchased;
    auto& barnFindUpgrade = t.Get<AppData::Configs::BarnFindConfig>().EagleEyeUpgrade;
    ASSERT_EQ(barnFindUpgrade.Category, AppData::UpgradeCategoryType::BarnFind);
    // The outline keeps a running count, so the checks compare it with this starting value.
    const auto flashes = truck.Outline->HitFlashCount();

    // Sends the purchase event directly, so nothing has to be bought and only the reaction to the
    // event is tested.
    purchased.OnNext(&barnFindUpgrade);
    EXPECT_EQ(truck.Outline->HitFlashCount(), flashes + 1);
    for (const auto& upgrade : t.Get<Upgrades::UpgradeState>().Upgrades()) {
        // One upgrade of another category is enough; the count must stay at one flash after it.
        if (upgrade->Category != AppData::UpgradeCategoryType::BarnFind) {
            purchased.OnNext(upgrade.get());
            break;
        }
    }
    EXPECT_EQ(truck.Outline->HitFlashCount(), flashes + 1);
}

} // namespace
} // namespace App::Tests

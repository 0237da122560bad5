/*
 * Drives barn-find offers through their commands on a rules stage and checks the state, yard,
 * trucks and log they leave behind. Adding an offer gives it a vehicle and a truck, updating moves
 * it along its allowed states, and deleting returns the truck to its pool. An update replies with
 * the offer when it was handled and with null when it was refused. An acceptance that cannot be
 * served counts as handled but ends in a decline, so tests look at the state as well as the reply.
 */
#include "game/model/blueprints/IStageBP.h"
#include "game/model/configs/BarnFindConfig.h"
#include "game/model/layout/SceneMarkers.h"
#include "game/model/places/BarnFindAD.h"
#include "game/rules/barnfind/AddBarnFindHandler.h"
#include "game/rules/barnfind/BarnFindState.h"
#include "game/rules/barnfind/DeleteBarnFindHandler.h"
#include "game/rules/barnfind/UpdateBarnFindHandler.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "tests/game/rules/marketplace/MarketplaceTestStage.h"

#include "engine/mediator/Mediator.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace App::Tests {
namespace {

using AppData::Entities::BarnFindAD;
using AppData::Entities::BarnFindType;
using BarnFind::Commands::AddBarnFindHandler;
using BarnFind::Commands::DeleteBarnFindHandler;
using BarnFind::Commands::UpdateBarnFindHandler;

// The logger's name stands before each message in the log. Some messages repeat the handler's
// short name after it and some do not, so that part belongs to the expected text.
constexpr const char* UpdateLogger = "App.BarnFind.Commands.UpdateBarnFindHandler: ";

class BarnFindRulesTest : public ::testing::Test {
protected:
    BarnFind::BarnFindState& Finds() { return stage.Get<BarnFind::BarnFindState>(); }
    BarnFind::BarnFindManager& Manager() { return stage.Get<BarnFind::BarnFindManager>(); }
    Junkyard::JunkyardState& Yard() { return stage.Get<Junkyard::JunkyardState>(); }

    std::shared_ptr<BarnFindAD> Add() { return stage.Send(AddBarnFindHandler::AddBarnFindCommand{}); }
    // Passes only the id and the wanted state, so the handler has to find the offer itself. The
    // reply is the same shared object on success, which lets tests compare pointers.
    std::shared_ptr<BarnFindAD> Update(const std::shared_ptr<BarnFindAD>& offer, BarnFindType state) {
        return stage.Send(UpdateBarnFindHandler::UpdateBarnFindCommand(offer->Id, state));
    }
    // A new offer whose truck has arrived.
    std::shared_ptr<BarnFindAD> Waiting() {
        auto offer = Add();
        // A fatal assertion returns without a value and cannot be used in a function that has a
        // result, hence EXPECT.
        EXPECT_EQ(Update(offer, BarnFindType::Available), offer);
        return offer;
    }

    bool LoggedError(const std::string& text) const {
        return stage.Logs().Contains(engine::io::LogChannel::Error, std::string(UpdateLogger) + text);
    }

    RulesTestStage stage;
};

TEST_F(BarnFindRulesTest, EachNewOfferIsEnrouteWithATruckOfItsOwn) {
    auto& manager = Manager();
    // Counted relative to the start, so the test does not depend on how many offers the stage
    // opens with.
    const int before = Finds().BarnFinds.Count();
    const auto first = Add();
    const auto second = Add();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first->Id, second->Id);
    EXPECT_EQ(Finds().BarnFinds.Count(), before + 2);
    for (const auto& offer : {first, second}) {
        EXPECT_EQ(offer->State.Value(), BarnFindType::Enroute);
        EXPECT_NE(offer->JunkVehicle, nullptr);
        // Counting the matches, and not stopping at the first, also catches two trucks serving one
        // offer.
        int trucks = 0;
        for (const auto* truck : manager.Trucks()) {
            trucks += truck->BarnFind == offer ? 1 : 0;
        }
        EXPECT_EQ(trucks, 1);
    }
}

TEST_F(BarnFindRulesTest, AnOfferMovesOnlyForwardAlongItsRoad) {
    // The road from Enroute to each state, then the move asked for.
    const struct {
        std::vector<BarnFindType> Road;
        BarnFindType Requested;
        bool Moves;
    } cases[] = {
        {{}, BarnFindType::Available, true},
        {{}, BarnFindType::Accepted, false},
        {{}, BarnFindType::Declined, false},
        {{}, BarnFindType::Expired, false},
        {{BarnFindType::Available}, BarnFindType::Declined, true},
        {{BarnFindType::Available}, BarnFindType::Expired, true},
        {{BarnFindType::Available}, BarnFindType::Enroute, false},
        {{BarnFindType::Available}, BarnFindType::Available, false},
        {{BarnFindType::Available, BarnFindType::Accepted}, BarnFindType::Accepted, false},
        {{BarnFindType::Available, BarnFindType::Accepted}, BarnFindType::Declined, false},
        {{BarnFindType::Available, BarnFindType::Expired}, BarnFindType::Accepted, false},
        {{BarnFindType::Available, BarnFindType::Declined}, BarnFindType::Available, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "road of " << c.Road.size() << " to " << static_cast<int>(c.Requested));
        // Each case walks a new offer on the same stage, so offers and accepted vehicles pile up.
        // The roads through Accepted each use up a yard spot, so the stage must have enough free
        // ones.
        const auto offer = Add();
        for (const auto state : c.Road) {
            // Every step of the road must succeed, or the move under test would start from the
            // wrong state.
            ASSERT_EQ(Update(offer, state), offer);
            ASSERT_EQ(offer->State.Value(), state);
        }
        // Taken after the road and just before the request, because earlier cases and the road
        // itself may already have put vehicles in the yard.
        const auto before = offer->State.Value();
        const int inYard = Yard().JunkVehiclesInYard.Count();
        const int accepted = Finds().AcceptedBarnFinds.Value();

        const auto reply = Update(offer, c.Requested);
        EXPECT_EQ(reply, c.Moves ? offer : nullptr);
        EXPECT_EQ(offer->State.Value(), c.Moves ? c.Requested : before);
        if (!c.Moves) {
            EXPECT_TRUE(stage.Logs().Contains(engine::io::LogChannel::Warning,
                                              std::string(UpdateLogger) +
                                                  "UpdateBarnFindHandler: cannot change barn find"));
            // A refused second acceptance drops nothing more into the yard.
            EXPECT_EQ(Yard().JunkVehiclesInYard.Count(), inYard);
            EXPECT_EQ(Finds().AcceptedBarnFinds.Value(), accepted);
        }
    }
}

TEST_F(BarnFindRulesTest, AcceptingDropsTheVehicleIntoTheFirstFreeSpot) {
    const auto offer = Waiting();
    std::vector<std::shared_ptr<BarnFindAD>> emitted;
    auto subscription =
        Finds().BarnFindAccepted.Subscribe([&](const auto& accepted) { emitted.push_back(accepted); });
    // The spot is remembered before the acceptance, since it then leaves the list of free spots
    // and index 0 may mean another one.
    auto* spot = Yard().YardAvailableSpots[0];
    const int freeSpots = Yard().YardAvailableSpots.Count();
    // The truck lets go of the vehicle once it is accepted.
    const auto vehicle = offer->JunkVehicle;

    EXPECT_EQ(Update(offer, BarnFindType::Accepted), offer);
    EXPECT_EQ(offer->State.Value(), BarnFindType::Accepted);
    // The same vehicle object changes hands: the spot holds it, the offer no longer does, and the
    // yard's list knows it.
    EXPECT_EQ(spot->Data.JunkVehicle, vehicle);
    EXPECT_EQ(offer->JunkVehicle, nullptr);
    EXPECT_EQ(Yard().YardAvailableSpots.Count(), freeSpots - 1);
    EXPECT_TRUE(Yard().JunkVehiclesInYard.Contains(vehicle));
    EXPECT_EQ(Finds().AcceptedBarnFinds.Value(), 1);
    // Exactly one event, carrying the accepted offer.
    EXPECT_EQ(emitted, std::vector<std::shared_ptr<BarnFindAD>>{offer});
}

// Both cases ask for Accepted from a valid state, so the refusal comes from the missing spot or
// vehicle and not from the order of states.
TEST_F(BarnFindRulesTest, AnAcceptanceThatCannotBeServedDeclines) {
    const struct {
        const char* Name;
        bool FullYard;
        bool NoVehicle;
        const char* Error;
    } cases[] = {
        {"full yard", true, false, "UpdateBarnFindHandler: no available yard spots.  declined barn find."},
        {"no vehicle", false, true,
         "cannot change barn find to accepted.  junk vehicle is null on barn find.  declined barn find."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The number of spots is part of the scene layout, so each case needs a stage of its own.
        // Zero spots make a full yard, and six leave room so that only the missing vehicle can
        // stop the second case.
        RulesTestStage local(RulesSceneLayout{.YardSpots = c.FullYard ? 0 : 6});
        auto offer = local.Send(AddBarnFindHandler::AddBarnFindCommand{});
        ASSERT_NE(offer, nullptr);
        ASSERT_NE(
            local.Send(UpdateBarnFindHandler::UpdateBarnFindCommand(offer->Id, BarnFindType::Available)),
            nullptr);
        if (c.NoVehicle) {
            offer->JunkVehicle = nullptr;
        }
        auto& finds = local.Get<BarnFind::BarnFindState>();
        int emitted = 0;
        auto subscription = finds.BarnFindAccepted.Subscribe([&](const auto&) { ++emitted; });

        // The reply is the offer and not null, although it was declined: the command was carried
        // out with another outcome.
        EXPECT_EQ(local.Send(UpdateBarnFindHandler::UpdateBarnFindCommand(offer->Id, BarnFindType::Accepted)),
                  offer);
        EXPECT_EQ(offer->State.Value(), BarnFindType::Declined);
        EXPECT_TRUE(
            local.Logs().Contains(engine::io::LogChannel::Error, std::string(UpdateLogger) + c.Error));
        // A declined offer must leave no trace of an acceptance: no count, no event and no vehicle
        // in the yard.
        EXPECT_EQ(finds.AcceptedBarnFinds.Value(), 0);
        EXPECT_EQ(emitted, 0);
        EXPECT_TRUE(local.Get<Junkyard::JunkyardState>().JunkVehiclesInYard.Empty());
    }
}

TEST_F(BarnFindRulesTest, AnUnknownOfferIsNotChanged) {
    const auto offer = Add();
    // An id 1000 above the offer's own stands for one that nobody has. The existing offer must
    // stay as it was.
    EXPECT_EQ(
        stage.Send(UpdateBarnFindHandler::UpdateBarnFindCommand(offer->Id + 1000, BarnFindType::Available)),
        nullptr);
    EXPECT_TRUE(stage.Logs().Contains(engine::io::LogChannel::Warning,
                                      std::string(UpdateLogger) +
                                          "UpdateBarnFindHandler: current barn find is null"));
    EXPECT_EQ(offer->State.Value(), BarnFindType::Enroute);
}

TEST_F(BarnFindRulesTest, DeletingAnOfferReturnsItsTruck) {
    auto& manager = Manager();
    auto& pool = stage.Get<BarnFindBehavior::Pool>();
    const auto offer = Add();
    // Both counts are taken with this offer's truck already out, so deleting must lower each by
    // one.
    const std::size_t active = pool.NumActive();
    const auto trucks = manager.Trucks().size();

    // The local pointer keeps the offer alive after its removal, so it can still be compared with
    // and sent a second time.
    EXPECT_TRUE(stage.Send(DeleteBarnFindHandler::DeleteBarnFindCommand(offer)));
    EXPECT_FALSE(Finds().BarnFinds.Contains(offer));
    EXPECT_EQ(pool.NumActive(), active - 1);
    EXPECT_EQ(manager.Trucks().size(), trucks - 1);
    for (const auto* truck : manager.Trucks()) {
        EXPECT_NE(truck->BarnFind, offer);
    }

    // Gone already: nothing else changes.
    EXPECT_TRUE(stage.Send(DeleteBarnFindHandler::DeleteBarnFindCommand(offer)));
    EXPECT_EQ(pool.NumActive(), active - 1);
    EXPECT_EQ(manager.Trucks().size(), trucks - 1);

    // A returned truck serves the next offer.
    const auto next = Add();
    // The pool's total covers trucks in use and idle ones. With one returned and taken again it
    // equals the earlier active count, while a newly made truck would bring it to one more.
    EXPECT_EQ(pool.NumTotal(), active);
    // The truck taken for the newest offer stands last in the manager's list.
    EXPECT_EQ(manager.Trucks().back()->BarnFind, next);
}

} // namespace
} // namespace App::Tests

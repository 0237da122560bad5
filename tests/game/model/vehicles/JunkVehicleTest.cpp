/*
 * Checks how a junk vehicle is generated, restored from a save, reserved part by part and shown on
 * a model. Each test gets a fresh EntityStage, creates vehicles through the stage's factory and
 * reads the log back by level letter, because a refusal shows only as a null result and a logged
 * message. Generation is pinned by scripted draws used up in a fixed order, so adding or
 * reordering a draw in the vehicle code upsets these expectations. ReservationTest registers its
 * command handlers before it makes the vehicle, so the commands that reservations send can be
 * counted and refused.
 */
#include "game/model/vehicles/IJunkVehicleView.h"
#include "game/records/JunkVehicleSD.h"
#include "game/rules/junkyard/YardPartsUpdatedHandler.h"
#include "tests/game/model/vehicles/EntityTestSupport.h"

#include "engine/io/Log.h"

#include <glm/gtc/quaternion.hpp>

namespace AppData::Entities::Tests {
namespace {

using App::Save::JunkVehicleSD;
using App::Save::VehiclePartSD;
using ::testing::HasSubstr;

class JunkVehicleTest : public ::testing::Test {
protected:
    // A null record asks for a newly generated vehicle, any other for a restored one. The result
    // is null when the factory refuses, so check it before use.
    std::shared_ptr<JunkVehicle> Make(const JunkVehicleSD* record = nullptr) {
        return Stage.Get<JunkVehicle::Factory>().Create(record);
    }
    // Returns the messages of one level, oldest first, so back() is the latest.
    std::vector<std::string> Lines(char level) const {
        std::vector<std::string> lines;
        for (const auto& line : Stage.Upgrades.Logger.Lines) {
            if (line[0] == level) {
                // Drops the level letter and the character after it; a matching line must be at
                // least two characters long.
                lines.push_back(line.substr(2));
            }
        }
        return lines;
    }
    // Prints the logged errors on failure, so the cause shows without a second run.
    void ExpectNoErrors() const { EXPECT_TRUE(Lines('E').empty()) << ::testing::PrintToString(Lines('E')); }

    EntityStage Stage;
};

TEST_F(JunkVehicleTest, GenerationFollowsTheDrawsTheBlueprintAndTheUpgrades) {
    // With a single chance configured, each part uses one condition draw, and a miss falls back to
    // the stage's default, Good.
    Stage.Settings.PartChances = {{ItemConditionType::Excellent, 0.5f, false, false}};
    // Built before the script is switched on, so any draw made while building would come from the
    // seeded source and not use up a scripted one.
    Stage.Container();
    auto& draws = Stage.Random.Script();
    // Blueprint, spawn point, year.
    for (int whole : {0, 1, 1975}) {
        // Index 1 picks the second spawn point, at x = 20, and 1975 lies inside the blueprint's
        // 1970 to 1980.
        draws.PushWhole(whole);
    }
    // Colour (h, s, v), one condition draw per part (threshold 0.75), cost, the two error ranges.
    for (float t : {0.0f, 0.0f, 1.0f, 0.1f, 0.9f, 0.75f, 0.5f, 0.5f, 0.0f}) {
        // Saturation 0 with value 1 is white whatever the hue. The draws 0.1 and 0.75 give
        // Excellent, so the threshold itself still counts, while 0.9 misses it.
        draws.PushFraction(t);
    }
    auto vehicle = Make();
    ASSERT_NE(vehicle, nullptr);
    // Both queues must be empty: generation takes exactly three whole draws and nine fractions.
    EXPECT_EQ(draws.PendingWholes() + draws.PendingFractions(), 0u);

    EXPECT_EQ(vehicle->Id(), 1);
    EXPECT_EQ(vehicle->Name, "Sedan");
    EXPECT_EQ(vehicle->DisplayName, "Old Sedan");
    EXPECT_EQ(vehicle->Color, engine::math::Color::White());
    EXPECT_EQ(vehicle->Position, glm::vec3(20.0f, 0.0f, 0.0f));
    EXPECT_EQ(vehicle->Year, 1975);
    EXPECT_EQ(vehicle->YardId, JunkVehicle::NoYardSpot);
    EXPECT_FALSE(vehicle->LoadedFromSave);

    ASSERT_EQ(vehicle->Parts.Count(), 3);
    // Excellent is worth 0.6 of the end value here and Good 0.4, so the parts come to 60, 20 and
    // 18.
    const std::vector<std::pair<std::string, ItemConditionType>> expected{
        {"Hood", ItemConditionType::Excellent},
        {"Door1", ItemConditionType::Good},
        {"Battery", ItemConditionType::Excellent}};
    for (int i = 0; i < 3; ++i) {
        const auto& part = *vehicle->Parts.EntryAt(i).Value;
        EXPECT_EQ(part.Name, expected[static_cast<std::size_t>(i)].first);
        EXPECT_EQ(part.Condition, expected[static_cast<std::size_t>(i)].second) << part.Name;
        EXPECT_EQ(part.VehicleId, 1);
        EXPECT_EQ(part.VehicleName, "Sedan");
    }
    // 60 + 20 + 18.
    EXPECT_FLOAT_EQ(vehicle->PartsValue.Value(), 98.0f);
    // The cost runs from 5% of the parts' value up to all of it. A draw of 0.5 gives 4.9 + 46.55 =
    // 51.45.
    EXPECT_FLOAT_EQ(vehicle->Cost, 0.05f * 98.0f + 0.5f * 0.95f * 98.0f);
    // Without the upgrade, a draw of 0.5 gives half of the largest error range.
    EXPECT_FLOAT_EQ(vehicle->ConditionErrorRange, 0.25f);
    // 0.49 less the error of 0.25 gives 0.24, so the vehicle looks worse than it is.
    EXPECT_FLOAT_EQ(vehicle->Condition, 98.0f / 200.0f - 0.25f);
    EXPECT_FLOAT_EQ(vehicle->BargainErrorRange, 0.0f);
    // The last draw was 0, so nothing is taken off: 1 - 51.45 / 98 = 0.475.
    EXPECT_FLOAT_EQ(vehicle->Bargain, 1.0f - vehicle->Cost / 98.0f);
    EXPECT_EQ(vehicle->AvailableParts().size(), 3u);

    // The condition upgrade at its top takes the uncertainty away.
    Stage.RaiseLevel("Condition", 4);
    for (int whole : {0, 0, 1970}) {
        draws.PushWhole(whole);
    }
    for (float t : {0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f}) {
        // Three condition draws of 0 make every part Excellent, worth 60 + 30 + 18 = 108. The
        // closing draws of 1 ask for the widest error ranges.
        draws.PushFraction(t);
    }
    auto exact = Make();
    // The draw of 1 would give the full error range at level 0; at level 4 nothing of it is left.
    EXPECT_FLOAT_EQ(exact->ConditionErrorRange, 0.0f);
    EXPECT_FLOAT_EQ(exact->Condition, 108.0f / 200.0f);
    ExpectNoErrors();
}

TEST_F(JunkVehicleTest, FormulasGuardTheirDivisorsAndClamp) {
    // Each row feeds both formulas: maxOrCost is the top price for the condition and the asking
    // cost for the bargain.
    struct Case {
        float partsValue, maxOrCost, errorRange, condition, bargain;
    };
    const Case cases[] = {
        {100.0f, 200.0f, 0.1f, 0.4f, 0.0f},       // bargain: 1 - 2 - 0.1 clamps to 0
        {300.0f, 200.0f, 0.0f, 1.0f, 0.3333333f}, // worth more than the top price
        {0.0f, 200.0f, 0.0f, 0.0f, 0.0f},         // no parts: no division by zero
        {50.0f, 0.0f, 0.0f, 0.0f, 1.0f},          // a top price of 0
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(JunkVehicle::CalcCondition(c.partsValue, c.maxOrCost, c.errorRange), c.condition)
            << c.partsValue << " / " << c.maxOrCost;
        // Needs a tolerance because the expected third is written as a rounded decimal.
        EXPECT_NEAR(JunkVehicle::CalcBargain(c.partsValue, c.maxOrCost, c.errorRange), c.bargain, 1e-6f)
            << c.partsValue << " / " << c.maxOrCost;
    }
    // No whole draws and four fractions, one for each of the four calls below, in that order.
    engine::random::ScriptedRandom draws({}, {0.0f, 1.0f, 1.0f, 1.0f});
    // The lowest draw still costs 5%: 0.05 * 80 = 4.
    EXPECT_FLOAT_EQ(JunkVehicle::CalcVehicleCost(80.0f, draws), 4.0f);
    EXPECT_FLOAT_EQ(JunkVehicle::CalcVehicleCost(80.0f, draws), 80.0f);
    EXPECT_FLOAT_EQ(JunkVehicle::CalcUpgradeErrorRange(0.0f, draws), JunkVehicle::MAX_ERROR_RANGE);
    // The draw is 1 here as well, so the zero comes from the upgrade value alone.
    EXPECT_FLOAT_EQ(JunkVehicle::CalcUpgradeErrorRange(1.0f, draws), 0.0f);

    EXPECT_EQ(JunkVehicle::ParseHtmlColor("#FF8000"),
              (engine::math::Color{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}));
    // Only a hash followed by exactly six hex digits is accepted; these lack the hash, are too
    // short, hold a letter outside A to F, carry an alpha pair, or are empty.
    for (const char* broken : {"FF8000", "#FF80", "#GG8000", "#FF800000", ""}) {
        EXPECT_FALSE(JunkVehicle::ParseHtmlColor(broken).has_value()) << broken;
    }
}

TEST_F(JunkVehicleTest, ASavedVehicleKeepsItsRecordAndDropsPartsTheBlueprintLost) {
    JunkVehicleSD record;
    record.Id = 77;
    record.YardId = 3;
    record.Name = "Sedan";
    record.Year = 1971;
    record.ColorHex = "#FF0000";
    record.Cost = 500.0f;
    // The values are positional: condition, id, name, picking progress, value, vehicle id and
    // vehicle name. A reordered struct would change their meaning here.
    VehiclePartSD hood{ItemConditionType::Poor, 90, "Hood", 0.5f, 42.0f, 77, "Sedan"};
    VehiclePartSD radio{ItemConditionType::New, 91, "Radio", 0.0f, 9.0f, 77, "Sedan"};
    // The unknown part comes first, so the test also shows that dropping it does not stop the hood
    // after it from loading.
    record.Parts = {radio, hood};

    auto vehicle = Make(&record);
    ASSERT_NE(vehicle, nullptr);
    EXPECT_TRUE(vehicle->LoadedFromSave);
    EXPECT_EQ(vehicle->Id(), 77);
    EXPECT_EQ(vehicle->YardId, 3);
    EXPECT_EQ(vehicle->Year, 1971);
    EXPECT_FLOAT_EQ(vehicle->Cost, 500.0f);
    EXPECT_EQ(vehicle->Color, (engine::math::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    // The record sets neither condition nor bargain, and loading leaves both at 0 instead of
    // working them out from the parts and the cost.
    EXPECT_FLOAT_EQ(vehicle->Condition, 0.0f);
    EXPECT_FLOAT_EQ(vehicle->Bargain, 0.0f);
    ASSERT_EQ(vehicle->Parts.Count(), 1);
    const auto& part = *vehicle->Parts.At("Hood");
    EXPECT_EQ(part.Id, 90);
    EXPECT_EQ(part.Condition, ItemConditionType::Poor);
    // Taken from the record, not worked out again from the part's condition and value range.
    EXPECT_FLOAT_EQ(part.Value, 42.0f);
    EXPECT_FLOAT_EQ(part.PickingProgress.Value(), 0.5f);
    EXPECT_FLOAT_EQ(vehicle->PartsValue.Value(), 42.0f);
    EXPECT_THAT(Lines('W'), ::testing::ElementsAre(HasSubstr("saved part Radio")));

    JunkVehicleSD expected = record;
    // The dropped radio is gone from the next save too; everything else must come back unchanged.
    expected.Parts = {hood};
    EXPECT_EQ(vehicle->GetSaveData(), expected);
}

TEST_F(JunkVehicleTest, TheFactoryRefusesWhatItCannotBuildTruly) {
    JunkVehicleSD gone;
    gone.Name = "Hovercraft";
    EXPECT_EQ(Make(&gone), nullptr);
    EXPECT_THAT(Lines('W'),
                ::testing::ElementsAre("JunkVehicle Hovercraft could not be loaded.  Blueprint Not found.  "
                                       "The saved vehicle is dropped"));

    Stage.Traffic.Points.clear();
    EXPECT_EQ(Make(), nullptr);
    // Restored first, so the next refusal can only come from the empty blueprint group.
    Stage.Traffic.Points = {glm::vec3(1.0f)};
    Stage.Group.JunkVehicles.clear();
    EXPECT_EQ(Make(), nullptr);
    // One error for each failed generation; the saved vehicle above was logged as a warning and
    // does not count here.
    EXPECT_EQ(Lines('E').size(), 2u);
}

// Notes how many parts the vehicle offered at each recount of the yard.
class RecountHandler final
    : public engine::mediator::IRequestHandler<App::Junkyard::Commands::YardPartsUpdatedCommand> {
public:
    bool Handle(const App::Junkyard::Commands::YardPartsUpdatedCommand&) override {
        // Read while the command is being handled, so it records whether the part was already
        // reserved at that moment. -1 marks a recount before a vehicle was set.
        Seen.push_back(Vehicle == nullptr ? -1 : static_cast<int>(Vehicle->AvailableParts().size()));
        return true;
    }
    const JunkVehicle* Vehicle = nullptr;
    std::vector<int> Seen;
};

class ReservationTest : public JunkVehicleTest {
protected:
    void SetUp() override {
        // Registered under the real handler's name, so reservations reach this recorder.
        Stage.Mediator.Register(Queue, "App.PartsShop.Commands.TakePartByPlayerStartHandler");
        Stage.Mediator.Register(Recount, "App.Junkyard.Commands.YardPartsUpdatedHandler");
        Vehicle = Make();
        ASSERT_NE(Vehicle, nullptr);
        // Set only once the vehicle exists; the handler keeps a plain pointer and Vehicle keeps
        // the object alive.
        Recount.Vehicle = Vehicle.get();
    }
    RecordingHandler<App::PartsShop::Commands::TakePartByPlayerStartCommand> Queue;
    RecountHandler Recount;
    // A member of the derived fixture, so this reference is released before the stage it was built
    // from is destroyed.
    std::shared_ptr<JunkVehicle> Vehicle;
};

TEST_F(ReservationTest, EachTakerReservesAFreePartOnce) {
    auto byCustomer = Vehicle->CustomerReservePart();
    ASSERT_NE(byCustomer, nullptr);
    EXPECT_TRUE(byCustomer->TakenByCustomer.Value());
    EXPECT_TRUE(byCustomer->IsReserved.Value());
    EXPECT_EQ(Vehicle->AvailableParts().size(), 2u);
    // Reserving hides a part from AvailableParts but leaves it on the vehicle until RemovePart. A
    // customer's reservation also sends no picking command.
    EXPECT_EQ(Vehicle->Parts.Count(), 3);
    EXPECT_EQ(Queue.Calls, 0);

    std::string other;
    for (const auto& entry : Vehicle->Parts) {
        // Which part the customer got depends on the seeded source, so the test looks for one that
        // is still free instead of naming it.
        if (!entry.Value->IsReserved.Value() && other.empty()) {
            other = entry.Key;
        }
    }
    auto byPlayer = Vehicle->PlayerReservePart(other);
    ASSERT_NE(byPlayer, nullptr);
    EXPECT_TRUE(byPlayer->TakenByPlayer.Value());
    EXPECT_EQ(Queue.Calls, 1);
    // The yard is recounted once the part is reserved, so it no longer counts as on offer.
    EXPECT_THAT(Recount.Seen, ::testing::ElementsAre(1));

    // A second reservation of the same part, by anyone, is refused without a command.
    EXPECT_EQ(Vehicle->ManagerReservePart(other), nullptr);
    // Checked against the customer's part as well, so a refusal does not depend on who holds the
    // reservation.
    EXPECT_EQ(Vehicle->PlayerReservePart(byCustomer->Name), nullptr);
    EXPECT_EQ(Queue.Calls, 1);
    EXPECT_EQ(Recount.Seen.size(), 1u);
    // Each message names the refused taker and then shows all three flags, so the log tells who
    // holds the part.
    EXPECT_THAT(Lines('E'), ::testing::ElementsAre(
                                "Manager tried to reserve part " + byPlayer->DisplayName +
                                    " from Sedan that is "
                                    "already reserved by customer[False] player[True] manager[False] ",
                                "Player tried to reserve part " + byCustomer->DisplayName +
                                    " from Sedan that is "
                                    "already reserved by customer[True] player[False] manager[False] "));

    // Cancelling makes the part available again.
    byPlayer->TakenByPlayer.Set(false);
    // The player's part is back and the customer's is still held, which leaves two of three.
    EXPECT_EQ(Vehicle->AvailableParts().size(), 2u);
}

TEST_F(ReservationTest, ARefusedPickingQueueLeavesThePartFree) {
    // From here on the picking queue turns every command down.
    Queue.Reply = false;
    EXPECT_EQ(Vehicle->ManagerReservePart("Hood"), nullptr);
    EXPECT_FALSE(Vehicle->Parts.At("Hood")->IsReserved.Value());
    EXPECT_EQ(Vehicle->AvailableParts().size(), 3u);
    // The command was sent and refused; a reservation that never asked the queue would leave this
    // at 0.
    EXPECT_EQ(Queue.Calls, 1);
    // The yard is recounted only after the queue accepts, since a refusal leaves the parts on
    // offer unchanged.
    EXPECT_TRUE(Recount.Seen.empty());

    EXPECT_EQ(Vehicle->PlayerReservePart("Spoiler"), nullptr);
    EXPECT_THAT(Lines('E').back(),
                "Player tried to reserve part Spoiler that does not exist for vehicle Old Sedan");
}

TEST_F(ReservationTest, AvailabilityLinesAndRemoval) {
    // Two free parts serve a line of one, not a line of two.
    Vehicle->Parts.At("Battery")->TakenByManager.Set(true);
    auto& view = Stage.NewTransform("Car");
    struct View final : IJunkVehicleView {
        engine::core::Transform* At;
        engine::core::Transform& ViewTransform() override { return *At; }
        // Returning null stands for a vehicle without model meshes; InitBehavior has to cope with
        // that and still set up the customer line.
        const VehicleModelParts* ModelParts(std::string_view) const override { return nullptr; }
    } noModel;
    // At has no initial value, so it must be set before the view is passed on.
    noModel.At = &view;
    Vehicle->InitBehavior(noModel);
    ASSERT_EQ(Stage.CircleLines.Made.size(), 1u);
    EXPECT_EQ(Stage.CircleLines.Made[0]->At, &view);
    Vehicle->EnterCustomerLine(500);
    EXPECT_TRUE(Vehicle->HasPartsAvailableToPick());
    Vehicle->EnterCustomerLine(501);
    // Parts are available only while there are more free ones than customers waiting: 2 against 1
    // passed, 2 against 2 does not.
    EXPECT_FALSE(Vehicle->HasPartsAvailableToPick());
    EXPECT_TRUE(Vehicle->IsCustomerWaitingInLineById(501));
    EXPECT_EQ(Vehicle->LinePositions().Count(), 2);

    const float before = Vehicle->PartsValue.Value();
    // Read before the removal, after which the part can no longer be looked up by name.
    const float hood = Vehicle->Parts.At("Hood")->Value;
    Vehicle->RemovePart(*Vehicle->Parts.At("Hood"));
    EXPECT_FLOAT_EQ(Vehicle->PartsValue.Value(), before - hood);
    // The hood is gone and the battery is held by the manager, so only the door is left on offer.
    EXPECT_EQ(Vehicle->AvailableParts().size(), 1u);
    Vehicle->RemovePart(*Vehicle->Parts.At("Door1"));
    // The battery still counts here although it is reserved: remaining means on the vehicle,
    // available means free to take.
    EXPECT_TRUE(Vehicle->HasPartsRemaining());
    Vehicle->RemovePart(*Vehicle->Parts.At("Battery"));
    EXPECT_FALSE(Vehicle->HasPartsRemaining());
    EXPECT_FLOAT_EQ(Vehicle->PartsValue.Value(), 0.0f);

    EXPECT_EQ(Vehicle->GetPart(nullptr), nullptr);
    // With no parts left, a customer's request ends in a null result and a logged error rather
    // than a crash.
    EXPECT_EQ(Vehicle->CustomerReservePart(), nullptr);
    EXPECT_EQ(Lines('W').back(), "JunkVehicle.GetPart: no available parts");
    EXPECT_EQ(Lines('E').back(), "Customer tried to find part for vehicle Old Sedan but found none");
}

// A car model made of named meshes under one root object. The scene owns the objects, so the view
// must not outlive it.
class ModelView final : public IJunkVehicleView {
public:
    ModelView(engine::core::Scene& scene, const std::vector<std::string>& meshes)
        : _root(scene.CreateObject("Car")) {
        for (const auto& name : meshes) {
            auto& mesh = scene.CreateObject(name, &_root.GetTransform());
            // A starting tilt of 10 degrees lets a test tell a mesh the vehicle has closed from
            // one it never touched.
            mesh.GetTransform().SetLocalEulerAngles(glm::vec3(0.0f, 10.0f, 0.0f));
            _sedan[name] = &mesh;
        }
    }
    engine::core::Transform& ViewTransform() override { return _root.GetTransform(); }
    const VehicleModelParts* ModelParts(std::string_view name) const override {
        // Offers meshes under the vehicle's Name, not its DisplayName; any other name gets null.
        return name == "Sedan" ? &_sedan : nullptr;
    }
    engine::core::SceneObject& Mesh(const std::string& name) { return *_sedan.at(name); }

private:
    engine::core::SceneObject& _root;
    VehicleModelParts _sedan;
};

TEST_F(ReservationTest, TheModelShowsThePartsAndOpensInTheYard) {
    // Door_LF is shown for the blueprint's Door1, so mesh names need not equal part names.
    ModelView view(Stage.Scene, {"Hood", "Door_LF", "Wheel_LB", "Antenna"});
    Vehicle->InitBehavior(view);
    EXPECT_EQ(Vehicle->BehaviorTransform, &view.ViewTransform());
    EXPECT_TRUE(view.Mesh("Hood").ActiveSelf());
    EXPECT_TRUE(view.Mesh("Door_LF").ActiveSelf());
    EXPECT_FALSE(view.Mesh("Wheel_LB").ActiveSelf()); // the sedan has no wheels to sell
    const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(view.Mesh("Hood").GetTransform().LocalRotation(), identity);
    // The vehicle does not know the antenna, so its mesh keeps the starting tilt.
    EXPECT_NE(view.Mesh("Antenna").GetTransform().LocalRotation(), identity);

    // A delivered vehicle opens over a second.
    Vehicle->DroppedInYard();
    const glm::quat hoodOpen = glm::angleAxis(glm::radians(-45.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::quat doorOpen = glm::angleAxis(glm::radians(30.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    // Nothing has turned yet: DroppedInYard only starts the movement, and the tween manager has to
    // be updated to carry it on.
    EXPECT_EQ(view.Mesh("Hood").GetTransform().LocalRotation(), identity);
    Stage.Tweens.Update(1.0f);
    // A quaternion and its negative describe the same rotation, hence the absolute value. The
    // limit allows about 1.6 degrees of difference; a closed hood against an open one gives only
    // about 0.92.
    auto near = [](const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 0.9999f; };
    EXPECT_TRUE(near(view.Mesh("Hood").GetTransform().LocalRotation(), hoodOpen));
    EXPECT_TRUE(near(view.Mesh("Door_LF").GetTransform().LocalRotation(), doorOpen));

    // Taking a part hides its mesh.
    Vehicle->RemovePart(*Vehicle->Parts.At("Hood"));
    EXPECT_FALSE(view.Mesh("Hood").ActiveSelf());

    // A vehicle from the save opens at once; the view link closes what was open before.
    auto saved = Vehicle->GetSaveData();
    auto loaded = Make(&saved);
    loaded->InitBehavior(view);
    EXPECT_FALSE(view.Mesh("Hood").ActiveSelf());
    // The first vehicle left this door open on the same view, so linking the loaded one must have
    // closed it.
    EXPECT_EQ(view.Mesh("Door_LF").GetTransform().LocalRotation(), identity);
    loaded->DroppedInYard();
    // No tween update lies between the call and this check, so the open position must have been
    // set directly.
    EXPECT_TRUE(near(view.Mesh("Door_LF").GetTransform().LocalRotation(), doorOpen));
}

} // namespace
} // namespace AppData::Entities::Tests

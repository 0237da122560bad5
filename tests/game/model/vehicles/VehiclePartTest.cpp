/*
 * Pins down how a vehicle part gets its condition and value, and how parts are picked, reserved,
 * stored and saved. The first two tests call the static formulas directly with fixed numbers. The
 * others work through an EntityStage, which supplies factories, settings, upgrade levels and
 * scripted random draws, so that expected results can be worked out by hand. The same threshold
 * formula returns in the vehicle test, where a scripted draw decides the condition of newly made
 * parts.
 */
#include "game/records/VehiclePartSD.h"
#include "tests/game/model/vehicles/EntityTestSupport.h"

namespace AppData::Entities::Tests {
namespace {

using App::PartConditionSetting;
using App::PartSettings;
using App::Save::VehiclePartSD;
using C = ItemConditionType;

// With a top value of 100 the shares are 0.2, 0.4, 0.6 and 0.8 from Poor to New, while Scrap gets
// the scrap value itself.
TEST(VehiclePartFormulas, PartValueIsTheConditionsShareAboveTheScrapValue) {
    struct Case {
        C condition;
        float value;
    };
    for (const Case& c : {Case{C::Scrap, 5.0f}, Case{C::Poor, 20.0f}, Case{C::Good, 40.0f},
                          Case{C::Excellent, 60.0f}, Case{C::New, 80.0f}}) {
        EXPECT_FLOAT_EQ(VehiclePart::CalcPartValue(100.0f, 5.0f, c.condition), c.value)
            << static_cast<int>(c.condition);
    }
    // Poor's share of 100 is 20, which lies below the scrap value, so the result is raised to 30.
    EXPECT_FLOAT_EQ(VehiclePart::CalcPartValue(100.0f, 30.0f, C::Poor), 30.0f);
    // A scrap value above the top value cannot cross the bounds.
    EXPECT_FLOAT_EQ(VehiclePart::CalcPartValue(10.0f, 30.0f, C::Scrap), 10.0f);
}

TEST(VehiclePartFormulas, ConditionTakesTheFirstSettingTheDrawFallsUnder) {
    // The first flag scales a chance by quality, the second by stage. The condition after the list
    // is the result when no setting matches.
    const PartSettings weighted{
        {{C::Scrap, 0.4f, true, false}, {C::Poor, 0.6f, false, true}, {C::New, 1.0f, false, false}}, C::Good};
    struct Case {
        const char* what;
        PartSettings settings;
        float quality, stage, r;
        C expected;
    };
    // Thresholds are tested one by one and not added up: at quality 1 and stage 1 a draw of 0.77
    // passes Scrap's 0.2 and Poor's 0.6 and lands on New, although 0.2 + 0.6 would cover it.
    const Case cases[] = {
        {"no settings", {{}, C::Excellent}, 0.0f, 0.0f, 0.0f, C::Excellent},
        {"chance 1 without weights always matches",
         {{{C::New, 1.0f, false, false}, {C::Scrap, 1.0f, false, false}}, C::Good},
         0.5f,
         0.5f,
         1.0f,
         C::New},
        // Scrap: 0.4 x (0.4 x (1 - q) + 0.5) = 0.36 at q 0, 0.2 at q 1.
        {"scrap at quality 0", weighted, 0.0f, 0.0f, 0.35f, C::Scrap},
        {"scrap gone at quality 1", weighted, 1.0f, 0.0f, 0.35f, C::Poor},
        // Poor: 0.6 x (1 + 0.6 x (1 - s) x 0.5) = 0.78 at s 0, 0.6 at s 1.
        {"poor at stage 0", weighted, 1.0f, 0.0f, 0.77f, C::Poor},
        {"poor gone at stage 1", weighted, 1.0f, 1.0f, 0.77f, C::New},
        {"above every threshold", {{{C::Poor, 0.2f, false, false}}, C::Good}, 0.0f, 0.0f, 0.9f, C::Good},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VehiclePart::CalcCondition(c.settings, c.quality, c.stage, c.r), c.expected) << c.what;
    }
}

class VehiclePartTest : public ::testing::Test {
protected:
    EntityStage Stage;
};

TEST_F(VehiclePartTest, AStoredPartHasNoVehicleButKeepsItsRecord) {
    auto& factory = Stage.Get<VehiclePart::Factory>();
    // The formula gives 60 for an Excellent part with top value 100, so a stored 61 shows that the
    // record's value is kept and not worked out again.
    VehiclePartSD named{C::Excellent, 40, "Hood", 0.25f, 61.0f, 9, "Pickup"};
    VehiclePartSD unnamed{C::Poor, 41, "Hood", 0.0f, 20.0f, 9, std::nullopt};
    auto a = factory.CreateStoredPart(Stage.Hood, Stage.Settings, named);
    auto b = factory.CreateStoredPart(Stage.Hood, Stage.Settings, unnamed);
    EXPECT_EQ(a->Id, 40);
    EXPECT_EQ(a->VehicleName, "Pickup");
    EXPECT_EQ(b->VehicleName, "N/A");
    // A fresh vehicle id each, never the record's.
    EXPECT_NE(a->VehicleId, 9);
    EXPECT_NE(a->VehicleId, b->VehicleId);
    EXPECT_EQ(a->Condition, C::Excellent);
    EXPECT_FLOAT_EQ(a->Value, 61.0f);
    EXPECT_EQ(a->DisplayName, "Hood");
    EXPECT_EQ(a->FontSprite, "<sprite index=12>");
    EXPECT_FLOAT_EQ(a->MaxPartValue, 100.0f);
    EXPECT_FLOAT_EQ(a->ScrapValue, 5.0f);

    VehiclePartSD expected = named;
    // Only the vehicle id may differ from the record; the picking progress of 0.25 must come back
    // too.
    expected.VehicleId = a->VehicleId;
    EXPECT_EQ(a->GetSaveData(), expected);
}

TEST_F(VehiclePartTest, PickingCompletesOnceAndReservationFollowsTheThreeFlags) {
    VehiclePartSD record{C::Good, 1, "Door1", 0.0f, 20.0f, 0, std::nullopt};
    auto part = Stage.Get<VehiclePart::Factory>().CreateStoredPart(Stage.Door, Stage.Settings, record);
    part->PickingProgress.Set(0.99f);
    EXPECT_FALSE(part->PickingCompleted.Value());
    part->PickingProgress.Set(1.0f);
    EXPECT_TRUE(part->PickingCompleted.Value());
    // Completion latches: progress falling back to 0 does not undo it.
    part->PickingProgress.Set(0.0f);
    EXPECT_TRUE(part->PickingCompleted.Value());

    // Each flag is cleared before the next is set, so each one is shown to reserve the part alone.
    for (auto flag :
         {&VehiclePart::TakenByCustomer, &VehiclePart::TakenByPlayer, &VehiclePart::TakenByManager}) {
        ((*part).*flag).Set(true);
        EXPECT_TRUE(part->IsReserved.Value());
        ((*part).*flag).Set(false);
        EXPECT_FALSE(part->IsReserved.Value());
    }
}

TEST_F(VehiclePartTest, ANewPartsConditionFollowsTheQualityUpgrade) {
    // Scrap below 0.4 x (0.4 x (1 - q) + 0.5): 0.36 at quality 0, 0.2 at quality 1.
    Stage.Settings.PartChances = {{C::Scrap, 0.4f, true, false}};
    Stage.Settings.DefaultPartCondition = C::New;
    Stage.Container();
    auto& factory = Stage.Get<JunkVehicle::Factory>();
    auto& draws = Stage.Random.Script();
    // Queues the draws for one Create call, with r deciding the condition of the three parts. The
    // order must match the order in which the factory draws.
    auto script = [&](float r) {
        for (int whole : {0, 0, 1970}) {
            draws.PushWhole(whole);
        }
        for (float t : {0.0f, 0.0f, 0.0f, r, r, r, 0.0f, 0.0f, 0.0f}) {
            draws.PushFraction(t);
        }
    };
    script(0.3f);
    auto scrap = factory.Create(nullptr);
    EXPECT_EQ(scrap->Parts.At("Hood")->Condition, C::Scrap);
    // All scrap: the vehicle is worth the parts' scrap values.
    EXPECT_FLOAT_EQ(scrap->PartsValue.Value(), 5.0f + 2.0f + 1.0f);
    EXPECT_FLOAT_EQ(scrap->Cost, 0.05f * 8.0f);

    Stage.RaiseLevel("Quality", 4);
    // The same draw of 0.3 now lies above Scrap's threshold of 0.2, so the parts fall through to
    // the default condition, New.
    script(0.3f);
    auto better = factory.Create(nullptr);
    EXPECT_EQ(better->Parts.At("Hood")->Condition, C::New);
    EXPECT_FLOAT_EQ(better->Parts.At("Hood")->Value, 80.0f);
}

TEST_F(VehiclePartTest, PartsStorageFollowsTheDepartmentLevelAndCapacity) {
    auto& storage = Stage.Get<PartsStorage>();
    EXPECT_EQ(storage.TotalCapacity.Value(), 32);
    EXPECT_EQ(storage.TotalRemainingStorage.Value(), 0); // no container is open before the department
    VehiclePartSD record{C::Good, 1, "Door1", 0.0f, 20.0f, 0, std::nullopt};
    auto part = Stage.Get<VehiclePart::Factory>().CreateStoredPart(Stage.Door, Stage.Settings, record);
    // A refused part stays usable: the same one is accepted once the department is open.
    EXPECT_FALSE(storage.AddItem(part));

    Stage.RaiseLevel("PartsDepartment");
    EXPECT_TRUE(storage.AddItem(part));
    EXPECT_EQ(storage.TotalItems.Value(), 1);
    EXPECT_EQ(storage.Containers[0]->Capacity.Value(), 32);
    Stage.RaiseLevel("PartsDepartment", 2);
    Stage.RaiseLevel("PartsStorage", 4);
    EXPECT_EQ(storage.TotalCapacity.Value(), 64);
    EXPECT_EQ(storage.Containers[1]->Capacity.Value(), 32);
}

} // namespace
} // namespace AppData::Entities::Tests

/*
 * Tests rental tools, from the bare formulas through wear and saving to commands and storage. A
 * tool combines the base values of its ToolSO, the current rental upgrades and its own accumulated
 * damage; health is derived from these, so an upgrade changes the figures without touching the
 * wear. ToolTest builds a wrench asset and creates tools from it, with or without a saved record.
 */
#include "game/records/ToolSD.h"
#include "tests/game/model/vehicles/EntityTestSupport.h"

#include "engine/io/Log.h"

namespace AppData::Entities::Tests {
namespace {

using App::Save::ToolGrade;
using App::Save::ToolSD;
namespace Commands = App::ToolRental::Commands;

TEST(ToolFormulas, Table) {
    struct Case {
        float base, upgrade, damage, health, durability, useDamage, seconds;
    };
    // The inner clamp comes before the damage: in the third row 0.8 x 2 = 1.6 is cut to 1 and then
    // loses 0.5, which leaves 0.5. Seconds are the base times the upgrade, with the upgrade capped
    // at 1, so that row keeps 0.8.
    const Case cases[] = {
        // health = clamp(clamp(b x q) - damage); durability = clamp(b x d); use damage = clamp((1 - d) x 0.1,
        // 0.01, 1)
        {1.0f, 1.0f, 0.25f, 0.75f, 1.0f, 0.01f, 1.0f}, {1.0f, 0.5f, 0.0f, 0.5f, 0.5f, 0.05f, 0.5f},
        {0.8f, 2.0f, 0.5f, 0.5f, 1.0f, 0.01f, 0.8f},   {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.1f, 0.0f},
        {0.5f, 1.0f, 0.9f, 0.0f, 0.5f, 0.05f, 0.5f},
    };
    for (const auto& c : cases) {
        // Damage is the second argument here, although the table lists the upgrade second.
        EXPECT_FLOAT_EQ(Tool::CalcToolHealth(c.base, c.damage, c.upgrade), c.health)
            << c.base << " " << c.upgrade;
        EXPECT_FLOAT_EQ(Tool::CalcToolDurability(c.base, c.upgrade), c.durability)
            << c.base << " " << c.upgrade;
        EXPECT_FLOAT_EQ(Tool::CalcToolUseDamage(c.durability), c.useDamage) << c.durability;
        EXPECT_FLOAT_EQ(Tool::CalcToolSpeedSeconds(c.base, c.upgrade), c.seconds)
            << c.base << " " << c.upgrade;
    }
    // An upgrade factor above 1 does not make the tool slower than its base of 8 seconds.
    EXPECT_FLOAT_EQ(Tool::CalcToolSpeedSeconds(8.0f, 1.5f), 8.0f);
    // Speed is 1 - seconds / 10 and does not go below 0: 4 seconds give 0.6, and 12 would give
    // -0.2 but give 0.
    EXPECT_FLOAT_EQ(Tool::CalcToolSpeed(4.0f), 0.6f);
    EXPECT_FLOAT_EQ(Tool::CalcToolSpeed(10.0f), 0.0f);
    EXPECT_FLOAT_EQ(Tool::CalcToolSpeed(12.0f), 0.0f);
}

class ToolTest : public ::testing::Test {
protected:
    ToolTest() {
        Wrench = std::make_shared<ToolSO>();
        Wrench->Name = "Wrench";
        Wrench->Grade = ToolGrade::Good;
        Wrench->Color = {0.1f, 0.2f, 0.3f, 1.0f};
        Wrench->Icon = "Icons/Wrench";
        // With health and durability based on 1, a tool's figures show the upgrade values
        // directly.
        Wrench->BaseHealth = 1.0f;
        Wrench->BaseDurability = 1.0f;
        Wrench->BaseSpeed = 8.0f;
        Wrench->Cost = 250.0f;
        Wrench->RentalCost = 20.0f;
    }
    // Without a record the tool starts with the asset's grade and no damage; a record brings its
    // own grade and wear.
    std::shared_ptr<Tool> Make(const ToolSD* record = nullptr) {
        return Stage.Get<Tool::Factory>().Create(Wrench, record);
    }

    EntityStage Stage;
    std::shared_ptr<ToolSO> Wrench;
};

TEST_F(ToolTest, ATool_FollowsTheRentalUpgradesAndKeepsItsWear) {
    // The record says Best while the asset says Good, which shows that the saved grade wins, also
    // in the display name.
    ToolSD record{"Wrench", ToolGrade::Best, 0.25f};
    auto tool = Make(&record);
    EXPECT_EQ(tool->Grade, ToolGrade::Best);
    EXPECT_EQ(tool->DisplayName, "Golden Wrench");
    EXPECT_FLOAT_EQ(tool->PurchasePrice, 250.0f);
    EXPECT_FLOAT_EQ(tool->RentalCost, 20.0f);
    EXPECT_EQ(tool->Color, Wrench->Color);
    // Quality 1, durability 0.5, removal speed 1 at level 0.
    EXPECT_FLOAT_EQ(tool->Health.Value(), 0.75f);
    EXPECT_FLOAT_EQ(tool->Durability.Value(), 0.5f);
    // (1 - 0.5) x 0.1 = 0.05 health lost per use. The speed below follows from the 8 seconds: 1 -
    // 0.8 = 0.2.
    EXPECT_FLOAT_EQ(tool->ToolUseDamage(), 0.05f);
    EXPECT_FLOAT_EQ(tool->ToolSpeedSeconds.Value(), 8.0f);
    EXPECT_FLOAT_EQ(tool->ToolSpeed.Value(), 0.2f);

    {
        auto& lines = Stage.Upgrades.Logger.Lines;
        // Drops the lines logged during creation, so that the count covers the single use.
        lines.clear();
        tool->UseToRemovePart();
        ASSERT_EQ(lines.size(), 1u) << "one trace line per use";
        // Matched by its start and end only, as the new health is a rounded float and may print
        // more digits after 0.7.
        EXPECT_TRUE(lines[0].starts_with("T tool used Wrench oldHealth=0.75 newHealth=0.7")) << lines[0];
        EXPECT_TRUE(lines[0].ends_with(" damage=5%")) << lines[0];
    }
    EXPECT_NEAR(tool->Health.Value(), 0.70f, 1e-6f);
    EXPECT_NEAR(tool->DamageTaken.Value(), 0.30f, 1e-6f);

    // Better quality raises the health at once, the wear stays; speed and durability follow their upgrades.
    Stage.RaiseLevel("ToolQuality", 4);
    // Quality was already worth the full 1, and the clamp holds it there, so the health stays at 1
    // - 0.30.
    EXPECT_FLOAT_EQ(tool->Health.Value(), 0.70f);
    Stage.RaiseLevel("ToolSpeed", 4);
    EXPECT_FLOAT_EQ(tool->ToolSpeedSeconds.Value(), 4.0f);
    EXPECT_FLOAT_EQ(tool->ToolSpeed.Value(), 0.6f);
    Stage.RaiseLevel("ToolDurability", 4);
    EXPECT_FLOAT_EQ(tool->ToolUseDamage(), 0.01f);

    // The damage is saved instead of the health, so a loaded tool works out its health again from
    // the upgrades of that time.
    EXPECT_EQ(tool->GetSaveData(), (ToolSD{"Wrench", ToolGrade::Best, tool->DamageTaken.Value()}));
}

TEST_F(ToolTest, SavedDamageIsClampedAndUseNeverHealsNorGoesBelowTheFloor) {
    ToolSD broken{"Wrench", ToolGrade::Good, 1.7f};
    ToolSD negative{"Wrench", ToolGrade::Good, -0.4f};
    auto worn = Make(&broken);
    EXPECT_FLOAT_EQ(worn->DamageTaken.Value(), 1.0f);
    EXPECT_FLOAT_EQ(worn->Health.Value(), 0.0f);
    EXPECT_FLOAT_EQ(Make(&negative)->DamageTaken.Value(), 0.0f);
    EXPECT_EQ(Make()->DisplayName, "Wrench");

    // Below the floor already: a use changes nothing.
    worn->UseToRemovePart();
    // The floor is 0.01, and lifting a health of 0 up to it would repair the tool. A use therefore
    // leaves both health and damage as they are.
    EXPECT_FLOAT_EQ(worn->Health.Value(), 0.0f);
    EXPECT_FLOAT_EQ(worn->DamageTaken.Value(), 1.0f);

    // From 0.03 with 0.05 per use: down to the floor, then no further.
    ToolSD nearly{"Wrench", ToolGrade::Good, 0.97f};
    auto tool = Make(&nearly);
    tool->UseToRemovePart();
    // 0.03 - 0.05 would be -0.02, so the health stops at 0.01 and the damage at 0.99 instead of
    // 1.02.
    EXPECT_NEAR(tool->Health.Value(), 0.01f, 1e-6f);
    tool->UseToRemovePart();
    EXPECT_NEAR(tool->Health.Value(), 0.01f, 1e-6f);
    EXPECT_NEAR(tool->DamageTaken.Value(), 0.99f, 1e-6f);
}

TEST_F(ToolTest, OperationsSendTheToolsOwnCommandsAndReturnTheReply) {
    RecordingHandler<Commands::BuyToolCommand> buy;
    RecordingHandler<Commands::RentToolCommand> rent;
    RecordingHandler<Commands::ReturnToolCommand> back;
    RecordingHandler<Commands::ScrapToolCommand> scrap;
    RecordingHandler<Commands::UseToolCommand> use;
    Stage.Mediator.Register(buy, "BuyToolHandler");
    Stage.Mediator.Register(rent, "RentToolHandler");
    Stage.Mediator.Register(back, "ReturnToolHandler");
    Stage.Mediator.Register(scrap, "ScrapToolHandler");
    Stage.Mediator.Register(use, "UseToolHandler");
    auto tool = Make();
    // One handler answers false while the others keep answering true, which shows that each
    // operation passes on its own handler's reply.
    scrap.Reply = false;
    EXPECT_TRUE(tool->Buy());
    EXPECT_TRUE(tool->Rent());
    EXPECT_TRUE(tool->Return());
    EXPECT_FALSE(tool->Scrap());
    EXPECT_TRUE(tool->Use());
    EXPECT_TRUE(tool->Buy());
    EXPECT_EQ(buy.Calls, 2);
    // Together with the two purchases this shows that no operation reaches another one's handler.
    for (int calls : {rent.Calls, back.Calls, scrap.Calls, use.Calls}) {
        EXPECT_EQ(calls, 1);
    }

    auto second = Make();
    EXPECT_NE(second->Id, tool->Id);
    // Tools sort by creation: the earlier one comes first, and a tool equals itself.
    EXPECT_LT(tool->CompareTo(*second), 0);
    EXPECT_GT(second->CompareTo(*tool), 0);
    EXPECT_EQ(tool->CompareTo(*tool), 0);
}

TEST_F(ToolTest, TheStorageListsWornOutTools) {
    auto& storage = Stage.Get<ToolsStorage>();
    Stage.RaiseLevel("ToolRental");
    EXPECT_EQ(storage.TotalCapacity.Value(), 8);
    // Damage of 0.85 leaves a health of 0.15, which counts as worn out; 0.1 leaves 0.9, which does
    // not.
    ToolSD worn{"Wrench", ToolGrade::Good, 0.85f};
    ToolSD fine{"Wrench", ToolGrade::Good, 0.1f};
    auto a = Make(&worn);
    auto b = Make(&fine);
    ASSERT_TRUE(storage.AddItem(a));
    ASSERT_TRUE(storage.AddItem(b));
    EXPECT_EQ(storage.GetWornOutTools(), std::vector<std::shared_ptr<Tool>>{a});
    Stage.RaiseLevel("ToolStorage", 4);
    EXPECT_EQ(storage.TotalCapacity.Value(), 16);
}

} // namespace
} // namespace AppData::Entities::Tests

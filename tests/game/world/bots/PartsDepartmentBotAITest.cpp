/*
 * Checks how the parts department bot turns a per-minute rate into reserved parts. Each test parks
 * vehicles with known part values, sets the rate and runs a minute on a real stage. The bot adds
 * the rate to its accumulator, tries the dearest free parts and takes off only what it managed to
 * reserve. The queue, toasts, log and accumulator then show the outcome. The department has to be
 * built first, so every test but the one about that condition starts with Build.
 */
#include "game/rules/partsshop/TakePartByPlayerStartHandler.h"
#include "tests/game/world/bots/BotsTestStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace App::Tests {
namespace {

using Quillaret::Common::FeatureLoggingLevel;

class PartsDepartmentBotAITest : public ::testing::Test {
protected:
    PartsDepartmentBotAITest() { bot.SetLoggingLevel(FeatureLoggingLevel::Trace); }
    void Build() { s.BuyLevel("PartsDepartment"); }
    PartsShop::PartsShopState& Shop() { return s.Get<PartsShop::PartsShopState>(); }

    // Declared before the two references below, which are taken from it: members are initialised
    // in declaration order.
    BotsTestStage s;
    AppData::Bots::PartsDepartmentBot& config = s.Get<AppData::Bots::PartsDepartmentBot>();
    PartsDepartmentBotAI& bot = s.Get<PartsDepartmentBotAI>();
};

TEST_F(PartsDepartmentBotAITest, ReservesTheMostValuablePartsAndNamesTheirVehicles) {
    Build();
    auto first = s.Park(1, {30.0f, 80.0f, 30.0f});
    auto second = s.Park(2, {50.0f, 80.0f});
    config.PickPartsPerMinute = 3.0f;

    s.Minute();
    std::vector<std::int64_t> queued;
    for (const auto& part : Shop().PickingParts) {
        queued.push_back(part->Id);
        EXPECT_TRUE(part->TakenByManager.Value()) << part->Id;
    }
    // Both 80s go first, 101 from the earlier vehicle ahead of 201, and the 50 of part 200 is
    // third. Ids are the vehicle's id times 100 plus the part's index.
    EXPECT_EQ(queued, (std::vector<std::int64_t>{101, 201, 200}));
    EXPECT_EQ(s.Toasts(),
              std::vector<std::string>{"<sprite index=37>Parts Shop <sprite name=CarPart-Engine>+3 from "
                                       "<sprite index=79>2 <sprite index=44>210 part value"});
    EXPECT_FLOAT_EQ(bot.PartsPerMinuteAccumulator(), 0.0f);
    EXPECT_EQ(config.AvailablePartsInYard, 2);
}

TEST_F(PartsDepartmentBotAITest, DoesNothingBeforeTheDepartmentIsBuilt) {
    s.Park(1, {30.0f});
    config.PickPartsPerMinute = 1.0f;
    ASSERT_EQ(config.PartsDepartmentLevel, 0);

    s.Minute();
    s.Minute();
    EXPECT_TRUE(s.Stage.Logged("Parts Manager: need to upgrade Parts Manager for bot to function"));
    // Two minutes at a rate of 1 leave 0, not 2: nothing is saved up at level 0.
    EXPECT_FLOAT_EQ(bot.PartsPerMinuteAccumulator(), 0.0f);
    EXPECT_TRUE(Shop().PickingParts.Empty());
    EXPECT_TRUE(s.Toasts().empty());
}

TEST_F(PartsDepartmentBotAITest, AFullStorageKeepsWhatWasSavedUp) {
    Build();
    s.Park(1, {30.0f});
    s.SetProperty("PartsStorage", "PartsStorageCapacity", 0.0f);
    ASSERT_EQ(Shop().StorageRemaining.Value(), 0);
    config.PickPartsPerMinute = 1.0f;

    s.Minute();
    EXPECT_TRUE(s.Stage.Logged(
        "Parts Manager: cannot pick parts.  accumulator=1.00 partsCanPick=0 partsPickRange=0 partsToPick=0"));
    EXPECT_FLOAT_EQ(bot.PartsPerMinuteAccumulator(), 1.0f);
    EXPECT_TRUE(Shop().PickingParts.Empty());
}

TEST_F(PartsDepartmentBotAITest, SaysSoWhenTheYardHasNoFreeParts) {
    Build();
    config.PickPartsPerMinute = 1.0f;
    s.Minute();
    EXPECT_TRUE(s.Stage.Logged("Parts Manager: no available parts in yard to pick"));
    EXPECT_FLOAT_EQ(bot.PartsPerMinuteAccumulator(), 1.0f);
}

TEST_F(PartsDepartmentBotAITest, CountsOnlyTheReservationsThatSucceed) {
    Build();
    auto vehicle = s.Park(1, {80.0f, 50.0f});
    // A part that names a vehicle the yard does not hold.
    auto stray = s.Park(2, {60.0f});
    auto strayPart = stray->AvailableParts()[0];
    // The part stays in its vehicle's list, so the bot still picks it and fails only when it looks
    // up the vehicle.
    strayPart->VehicleId = 999;
    config.PickPartsPerMinute = 3.0f;

    // Already on its way to the queue by another hand just before the bot's round (the queue takes
    // a second to pick it): the queue refuses it a second time.
    s.Stage.RunSeconds(59.5f);
    auto queued = vehicle->AvailableParts()[0];
    ASSERT_TRUE(
        s.Send(PartsShop::Commands::TakePartByPlayerStartHandler::TakePartByPlayerStartCommand(queued)));
    s.Stage.RunSeconds(0.5f);
    EXPECT_TRUE(s.Stage.Logged("Parts Manager: vehicle " + strayPart->VehicleName +
                               " does not exist in the yard when trying to pick " + strayPart->DisplayName +
                               " part"));
    // Of three tries, the 80 is refused, the 60 has no vehicle and the 50 succeeds. With the part
    // queued by hand that makes two.
    EXPECT_EQ(Shop().PickingParts.Count(), 2);
    EXPECT_EQ(vehicle->AvailableParts(),
              std::vector<std::shared_ptr<AppData::Entities::VehiclePart>>{queued});
    EXPECT_EQ(s.Toasts(),
              std::vector<std::string>{"<sprite index=37>Parts Shop <sprite name=CarPart-Engine>+1 from "
                                       "<sprite index=79>1 <sprite index=44>50 part value"});
    // 3 saved up less the 1 reserved: failed tries are not charged.
    EXPECT_FLOAT_EQ(bot.PartsPerMinuteAccumulator(), 2.0f);
}

} // namespace
} // namespace App::Tests

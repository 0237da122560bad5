/*
 * Tests the parts department bot against a yard that the fixture fills with vehicles of chosen
 * part values. Park prices the parts, adds the vehicle to the yard's collection and sends the
 * yard-parts command; the tests then query the bot. They cover ranking by value, finding the
 * vehicle a part belongs to, and the values the bot takes from configs and its asset.
 */
#include "game/model/bots/PartsDepartmentBot.h"

#include "game/model/assets/PartsDepartmentBotSO.h"
#include "game/model/configs/CardsConfig.h"
#include "game/model/configs/PartsShopConfig.h"
#include "game/model/vehicles/VehiclePart.h"
#include "game/rules/junkyard/YardPartsUpdatedHandler.h"
#include "tests/game/rules/jobs/YardTestStage.h"

#include <gmock/gmock.h>

#include <vector>

namespace App::Tests {
namespace {

using AppData::Bots::PartsDepartmentBot;
using ::testing::ElementsAre;

class PartsDepartmentBotTest : public ::testing::Test {
protected:
    // Parks a vehicle whose parts are worth `values`, in that order.
    std::shared_ptr<AppData::Entities::JunkVehicle> Park(std::int64_t id, std::vector<float> values) {
        auto vehicle = yard.Vehicle(id, 1000.0f, static_cast<int>(values.size()));
        for (std::size_t i = 0; i < values.size(); ++i) {
            vehicle->AvailableParts()[i]->Value = values[i];
        }
        // The prices are set before the vehicle joins the yard and before the command goes out, so
        // the handler works on the final values.
        yard.Yard().JunkVehiclesInYard.Add(vehicle);
        yard.Send(Junkyard::Commands::YardPartsUpdatedHandler::Command);
        return vehicle;
    }
    static std::vector<std::int64_t>
    Ids(const std::vector<std::shared_ptr<AppData::Entities::VehiclePart>>& parts) {
        std::vector<std::int64_t> ids;
        for (const auto& part : parts) {
            ids.push_back(part->Id);
        }
        return ids;
    }

    YardTestStage yard;
    // Must stay below yard, because its initialiser resolves the bot from that stage.
    PartsDepartmentBot& bot = yard.Get<PartsDepartmentBot>();
};

TEST_F(PartsDepartmentBotTest, OffersTheYardsFreePartsMostValuableFirst) {
    auto first = Park(1, {30.0f, 80.0f, 30.0f});
    auto second = Park(2, {50.0f, 80.0f});
    EXPECT_EQ(bot.AvailablePartsInYard, 5);

    // Equal values keep the yard's order.
    EXPECT_THAT(Ids(bot.GetPartsOrderByValueDesc(10)), ElementsAre(101, 201, 200, 100, 102));
    EXPECT_THAT(Ids(bot.GetPartsOrderByValueDesc(2)), ElementsAre(101, 201));
    EXPECT_TRUE(bot.GetPartsOrderByValueDesc(0).empty());
    EXPECT_TRUE(bot.GetPartsOrderByValueDesc(-1).empty());

    EXPECT_EQ(bot.GetVehicleForPart(*second->AvailableParts()[0]), second);
    yard.Yard().JunkVehiclesInYard.Remove(first);
    // The local `first` still owns the vehicle after its removal from the yard, so this reference
    // stays valid while the lookup finds no owner.
    AppData::Entities::VehiclePart& gone = *first->AvailableParts()[0];
    EXPECT_EQ(bot.GetVehicleForPart(gone), nullptr);
}

TEST_F(PartsDepartmentBotTest, FollowsItsCardAndTheDepartmentsLevel) {
    EXPECT_FLOAT_EQ(bot.PickPartsPerMinute,
                    yard.Get<AppData::Configs::CardsConfig>().PartsDepartmentManager.Value());
    EXPECT_EQ(bot.PartsDepartmentLevel,
              yard.Get<AppData::Configs::PartsShopConfig>().PartsDepartmentLevel.Value());
    EXPECT_EQ(bot.Name, yard.Get<AppData::PartsDepartmentBotSO>().Name);
}

} // namespace
} // namespace App::Tests

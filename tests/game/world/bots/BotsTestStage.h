#pragma once

// The real stage with its three department bots, and shortcuts to what they read and change: the
// cards' rates written into the bots' data views, the money, the toasts, marketplace offers, yard
// vehicles, the parts department and the tool rental.

#include "game/model/bots/PartsDepartmentBot.h"
#include "game/model/bots/ToolRentalBot.h"
#include "game/model/bots/YardManagerBot.h"
#include "game/model/configs/YardConfig.h"
#include "game/model/upgrades/EntityProperty.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/model/vehicles/VehiclePart.h"
#include "game/records/JunkVehicleSD.h"
#include "game/records/VehiclePartSD.h"
#include "game/rules/GameState.h"
#include "game/rules/StageState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/junkyard/YardPartsUpdatedHandler.h"
#include "game/rules/marketplace/MarketplaceState.h"
#include "game/rules/partsshop/PartsShopState.h"
#include "game/rules/toolrental/RefreshToolShopHandler.h"
#include "game/rules/toolrental/ToolRentalState.h"
#include "game/world/bots/PartsDepartmentBotAI.h"
#include "game/world/bots/ToolRentalBotAI.h"
#include "game/world/bots/YardManagerBotAI.h"
#include "tests/game/rules/RulesTestStage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace App::Tests {

class BotsTestStage {
public:
    // Every bot's rates start at 0, so only the bot a test wakes acts.
    BotsTestStage()
        : Stage(NoCustomerParking()) {
        Get<AppData::Bots::YardManagerBot>().PurchaseJunkVehiclesPerMinute = 0.0f;
        Get<AppData::Bots::PartsDepartmentBot>().PickPartsPerMinute = 0.0f;
        auto& tools = Get<AppData::Bots::ToolRentalBot>();
        tools.ToolsPerMinute = 0.0f;
        tools.ScrapPerMinute = 0.0f;
    }

    template <class T>
    T& Get() {
        return Stage.Get<T>();
    }
    template <class TCommand>
    auto Send(const TCommand& command) {
        return Stage.Send(command);
    }

    // One round of the bots: a minute of simulated time.
    void Minute() { Stage.RunSeconds(60.0f); }

    float Money() { return Get<StageState>().Money.Value(); }
    void SetMoney(float money) { Get<StageState>().Money.Set(money); }
    std::vector<std::string> Toasts() { return Get<StageState>().ToastMessages.Items(); }

    AppData::Upgrades::EntityUpgrade& Upgrade(std::string_view name) {
        auto* upgrade = Get<Upgrades::UpgradeState>().Find(name);
        EXPECT_NE(upgrade, nullptr) << name;
        return *upgrade;
    }
    void SetProperty(std::string_view upgrade, std::string_view property, float value) {
        auto* found = Upgrade(upgrade).FindProperty(property);
        ASSERT_NE(found, nullptr) << property;
        found->Value.Set(value);
    }
    // Buys the upgrade's next level with money enough, then puts the money back.
    void BuyLevel(std::string_view name) {
        const float money = Money();
        SetMoney(1.0e9f);
        ASSERT_TRUE(Upgrade(name).Upgrade()) << name;
        SetMoney(money);
    }

    // A fixture "Pickup" with `parts` of its parts, each worth `partValue`.
    std::shared_ptr<AppData::Entities::JunkVehicle> Vehicle(std::int64_t id, float cost, int parts = 0,
                                                            float partValue = 20.0f) {
        static const char* const partNames[] = {"Hood", "Door1", "Door2"};
        Save::JunkVehicleSD record;
        record.Id = id;
        record.Name = "Pickup";
        record.ColorHex = "#808080";
        record.Cost = cost;
        record.Category = Save::JunkVehicleCategory::JunkVehicle;
        for (int i = 0; i < parts && i < 3; ++i) {
            Save::VehiclePartSD part;
            part.Name = partNames[i];
            part.Id = id * 100 + i;
            part.VehicleId = id;
            part.Value = partValue;
            record.Parts.push_back(part);
        }
        return Get<AppData::Entities::JunkVehicle::Factory>().Create(&record);
    }
    // Marketplace offers at these costs, in this order, in place of the offers there were.
    std::vector<std::shared_ptr<AppData::Entities::JunkVehicle>> Offer(const std::vector<float>& costs) {
        auto& offers = Get<Marketplace::MarketplaceState>().JunkBuyList;
        offers.Clear();
        std::vector<std::shared_ptr<AppData::Entities::JunkVehicle>> made;
        for (std::size_t i = 0; i < costs.size(); ++i) {
            made.push_back(Vehicle(static_cast<std::int64_t>(500 + i), costs[i]));
            offers.Add(made.back());
        }
        return made;
    }
    // A vehicle standing in the yard with its parts worth `values`.
    std::shared_ptr<AppData::Entities::JunkVehicle> Park(std::int64_t id, const std::vector<float>& values) {
        auto vehicle = Vehicle(id, 1000.0f, static_cast<int>(values.size()));
        for (std::size_t i = 0; i < values.size(); ++i) {
            vehicle->AvailableParts()[i]->Value = values[i];
        }
        Get<Junkyard::JunkyardState>().JunkVehiclesInYard.Add(vehicle);
        Send(Junkyard::Commands::YardPartsUpdatedHandler::Command);
        return vehicle;
    }

    RulesTestStage Stage;

private:
    // The bots' rounds take minutes: with nowhere to park, no customer comes to take the yard's parts.
    static RulesSceneLayout NoCustomerParking() {
        RulesSceneLayout layout;
        layout.CoreParkingSpots = 0;
        return layout;
    }
};

} // namespace App::Tests

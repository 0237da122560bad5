#pragma once

// The world test stage with customers made from the shipped customer and car templates and tree: a
// walkers' graph along the test scene's rows of places, the tow trucks' road for the cars, desks in
// service, tools in the rental storage, parts in the parts department and vehicles in the yard.

#include "game/composition/GameConfigInstaller.h"
#include "game/model/blueprints/IStageBP.h"
#include "game/model/configs/AdvertisingConfig.h"
#include "game/model/layout/YardSpotComponent.h"
#include "game/model/places/Cashier.h"
#include "game/model/places/Customer.h"
#include "game/model/places/CustomerVehicle.h"
#include "game/model/places/Tool.h"
#include "game/model/places/ToolsStorage.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/model/vehicles/VehiclePart.h"
#include "game/records/VehiclePartSD.h"
#include "game/rules/StageState.h"
#include "game/rules/customers/CustomerState.h"
#include "game/rules/customers/RemoveCustomerHandler.h"
#include "game/rules/junkyard/DropVehicleInYardHandler.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/partsshop/AddPartsShopCashierHandler.h"
#include "game/rules/partsshop/PartsShopState.h"
#include "game/rules/servicearea/AddCheckoutCashierHandler.h"
#include "game/rules/toolrental/AddToolRentalCashierHandler.h"
#include "game/rules/toolrental/RefreshToolShopHandler.h"
#include "game/rules/toolrental/ToolRentalState.h"
#include "game/world/CustomerComponent.h"
#include "game/world/customers/CustomerVehicleComponent.h"
#include "game/world/managers/CustomerManager.h"
#include "game/world/yard/JunkVehicleBehavior.h"
#include "tests/game/world/support/WorldTestStage.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/WaypointGraph.h"
#include "engine/nav/WaypointGraphComponent.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace App::Tests {

class CustomerVisitTestStage : public WorldTestStage {
public:
    using CustomerPtr = std::shared_ptr<AppData::Entities::Customer>;
    using VehiclePtr = std::shared_ptr<AppData::Entities::JunkVehicle>;

    explicit CustomerVisitTestStage(RulesSceneLayout layout = {})
        : WorldTestStage(
              layout, {"trees/Customer.json", "templates/Customer.json", "templates/CustomerVehicle.json"}) {
        LayWalkway();
        LayRoad();
        // No customers of the rules' own: each test brings its own.
        auto& advertising = Get<AppData::Configs::AdvertisingConfig>();
        SetUpgradeValue(advertising.NewspaperProperty, 0.0f);
        SetUpgradeValue(advertising.TVProperty, 0.0f);
        SetUpgradeValue(advertising.InternetProperty, 0.0f);
    }

    Junkyard::JunkyardState& Junkyard() { return Get<Junkyard::JunkyardState>(); }
    ToolRental::ToolRentalState& Rental() { return Get<ToolRental::ToolRentalState>(); }
    PartsShop::PartsShopState& Shop() { return Get<PartsShop::PartsShopState>(); }
    float Money() { return Get<StageState>().Money.Value(); }
    int StoredTools() { return Rental().ToolStorage().TotalItems.Value(); }
    const Customers::CustomerState::CustomerList& Customers() {
        return Get<Customers::CustomerState>().Customers;
    }

    // A customer record of that kind; its car, when it has one, comes from a road spawn point.
    CustomerPtr NewCustomer(bool hasVehicle, bool partsShop = false, int partsToBuy = 1) {
        std::shared_ptr<AppData::Entities::Customer> customer =
            Get<AppData::Entities::Customer::Factory>().Create();
        customer->HasVehicle = hasVehicle;
        customer->PartsShop = partsShop;
        customer->PartsToBuy = partsToBuy;
        customer->CustomerVehicle =
            hasVehicle ? Get<AppData::Entities::CustomerVehicle::Factory>().Create(*customer) : nullptr;
        return customer;
    }
    // The record joins the customer state; the manager spawns its agent.
    CustomerComponent& Arrive(const CustomerPtr& customer) {
        Get<Customers::CustomerState>().Customers.Add(customer);
        CustomerComponent* agent = Get<Customers::CustomerManager>().ViewOf(customer->Id);
        EXPECT_NE(agent, nullptr);
        return *agent;
    }
    bool IsHome(const CustomerPtr& customer) {
        return Get<Customers::CustomerManager>().ViewOf(customer->Id) == nullptr;
    }

    void HireToolDesk() {
        Send(ToolRental::Commands::AddToolRentalCashierHandler::AddToolRentalCashierCommand(nullptr));
    }
    void HireCheckout() {
        Send(ServiceArea::Commands::AddCheckoutCashierHandler::AddCheckoutCashierCommand(
            *Get<Upgrades::UpgradeState>().Find("CheckoutCashier1")));
    }
    void HirePartsDesk() {
        Send(PartsShop::Commands::AddPartsShopCashierHandler::AddPartsShopCashierCommand(
            Get<Upgrades::UpgradeState>().Find("PartsCashier1")));
    }

    // Buys `count` tools of the shop into the rental storage, with the money restored afterwards.
    std::vector<std::shared_ptr<AppData::Entities::Tool>> Stock(int count) {
        const float money = Money();
        Get<StageState>().Money.Set(1.0e7f);
        std::vector<std::shared_ptr<AppData::Entities::Tool>> bought;
        while (static_cast<int>(bought.size()) < count) {
            Send(ToolRental::Commands::RefreshToolShopHandler::RefreshToolShopCommand{});
            for (const auto& tool : Rental().ToolShop().Items()) {
                if (static_cast<int>(bought.size()) == count) {
                    break;
                }
                EXPECT_TRUE(tool->Buy());
                bought.push_back(tool);
            }
        }
        Get<StageState>().Money.Set(money);
        return bought;
    }

    // A stored part of the parts department.
    std::shared_ptr<AppData::Entities::VehiclePart> StorePart(const std::string& name, float value,
                                                              std::int64_t id) {
        Save::VehiclePartSD record;
        record.Id = id;
        record.Name = name;
        record.Value = value;
        record.VehicleName = "Pickup";
        const auto& blueprints = Get<Blueprint::Stage1::IStageBP>().AllParts();
        auto part = Get<AppData::Entities::VehiclePart::Factory>().CreateStoredPart(
            blueprints.find(name)->second, Get<GameConfigInstaller>().Marketplace, record);
        EXPECT_TRUE(Shop().PartStorage().AddItem(part));
        return part;
    }

    // A vehicle with `parts` parts in the next free yard spot, with its customer ring.
    VehiclePtr Park(std::int64_t id, int parts) {
        auto vehicle = Yard.Vehicle(id, 1000.0f, parts);
        Get<JunkVehicleBehavior::Pool>().Spawn(vehicle);
        YardSpotComponent& spot = *Junkyard().YardAvailableSpots[0];
        Send(Junkyard::Commands::DropVehicleInYardCommand(spot, vehicle));
        return vehicle;
    }

    // Steps until the customer is home (its agent given back); false when it never was.
    bool UntilHome(const CustomerPtr& customer, int seconds = 600) {
        return StepsUntil([&] { return IsHome(customer); }, 90 * seconds);
    }

private:
    // A spine along the rows of the test scene's places; walkers join it at its nearest node.
    void LayWalkway() {
        engine::nav::WaypointGraph graph;
        std::int32_t previous = -1;
        for (float z = 0.0f; z <= 140.0f; z += 5.0f) {
            const std::int32_t node = graph.AddNode({-8.0f, 0.0f, z});
            if (previous >= 0) {
                graph.AddEdge(previous, node);
            }
            previous = node;
        }
        auto& walkway = Stage().Scene().CreateObject("Walkway");
        walkway.SetTag(CustomerComponent::GraphTag);
        walkway.AddComponent<engine::nav::WaypointGraphComponent>().SetGraph(std::move(graph));
    }
};

} // namespace App::Tests

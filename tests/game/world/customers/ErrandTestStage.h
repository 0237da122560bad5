#pragma once

// One customer object on the world test stage with the tool and part errands injected from the
// stage's container (real states, rules, pools and the seeded random), a follower that stands still,
// desks in service and helpers that stock the tool storage and park vehicles in the yard.

#include "game/model/configs/AdvertisingConfig.h"
#include "game/model/layout/YardSpotComponent.h"
#include "game/model/places/Cashier.h"
#include "game/model/places/Tool.h"
#include "game/model/places/ToolsStorage.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/model/vehicles/VehiclePart.h"
#include "game/rules/StageState.h"
#include "game/rules/junkyard/DropVehicleInYardHandler.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/servicearea/AddCheckoutCashierHandler.h"
#include "game/rules/toolrental/AddToolRentalCashierHandler.h"
#include "game/rules/toolrental/RefreshToolShopHandler.h"
#include "game/rules/toolrental/ToolRentalState.h"
#include "game/shared/Consts.h"
#include "game/world/CustomerComponent.h"
#include "game/world/EntityNotification.h"
#include "game/world/agents/IPathFinder.h"
#include "game/world/customers/CustomerPartCheckoutAI.h"
#include "game/world/customers/CustomerPartPickAI.h"
#include "game/world/customers/CustomerRentToolAI.h"
#include "game/world/customers/CustomerReturnToolAI.h"
#include "game/world/yard/JunkVehicleBehavior.h"
#include "tests/game/world/support/WorldTestStage.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace App::Tests {

// A walker that never moves: the errands here are served where the customer stands.
class StandingFollower final : public engine::core::Component, public IPathFinder {
public:
    bool Travel() override { return true; }
    void TravelToDirect(const glm::vec3&) override {}
    void TravelTo(const glm::vec3&) override {}
    void TravelTo(std::shared_ptr<std::vector<glm::vec3>>) override {}
    std::vector<glm::vec3> FindRoute(const glm::vec3&, const glm::vec3& to) override { return {to}; }
    engine::rx::ReactiveProperty<bool>& TravelCompleted() override { return _completed; }
    engine::rx::ReactiveProperty<float>& DistanceTraveled() override { return _distance; }
    engine::rx::BehaviorSubject<float>& TravelSpeed() override { return _speed; }
    glm::vec3 NextWayPoint() override { return GetTransform().Position(); }
    bool HasRoute() override { return false; }

private:
    engine::rx::ReactiveProperty<bool> _completed{true};
    engine::rx::ReactiveProperty<float> _distance{0.0f};
    engine::rx::BehaviorSubject<float> _speed{10.0f};
};

class ErrandTestStage {
public:
    using ToolPtr = std::shared_ptr<AppData::Entities::Tool>;
    using VehiclePtr = std::shared_ptr<AppData::Entities::JunkVehicle>;

    static constexpr std::int64_t CustomerId = 4242;

    ErrandTestStage()
        : World({}, {}) {
        auto& container = World.Stage().Container();
        // No customers of the rules' own: this stage's one customer is made here.
        auto& advertising = Get<AppData::Configs::AdvertisingConfig>();
        SetUpgradeValue(advertising.NewspaperProperty, 0.0f);
        SetUpgradeValue(advertising.TVProperty, 0.0f);
        SetUpgradeValue(advertising.InternetProperty, 0.0f);
        auto& object = World.Stage().Scene().CreateObject("Customer");
        Customer = &object.AddComponent<CustomerComponent>();
        object.AddComponent<StandingFollower>();
        // The picking and return errands find the rental errand on the object, wherever it stands.
        Pick = &object.AddComponent<CustomerPartPickAI>();
        Checkout = &object.AddComponent<CustomerPartCheckoutAI>();
        Rent = &object.AddComponent<CustomerRentToolAI>();
        Return = &object.AddComponent<CustomerReturnToolAI>();
        container.InjectInto(*Pick);
        container.InjectInto(*Checkout);
        container.InjectInto(*Rent);
        container.InjectInto(*Return);
        Customer->Id = CustomerId;
        BeginVisit();
    }

    std::vector<CustomerLineAI*> Errands() const { return {Rent, Pick, Checkout, Return}; }
    void BeginVisit() {
        for (CustomerLineAI* errand : Errands()) {
            errand->BeginVisit();
        }
    }
    void EndVisit() {
        for (CustomerLineAI* errand : Errands()) {
            errand->EndVisit();
        }
    }

    template <class T>
    T& Get() {
        return World.Get<T>();
    }
    template <class TCommand>
    auto Send(const TCommand& command) {
        return World.Send(command);
    }
    ToolRental::ToolRentalState& Rental() { return Get<ToolRental::ToolRentalState>(); }
    Junkyard::JunkyardState& Yard() { return Get<Junkyard::JunkyardState>(); }
    float Money() { return Get<StageState>().Money.Value(); }
    int Stored() { return Rental().ToolStorage().TotalItems.Value(); }

    // The first desk of the rental (or the checkout) in service.
    AppData::Entities::Cashier& ToolDesk() {
        if (Rental().Cashiers.Empty()) {
            Send(ToolRental::Commands::AddToolRentalCashierHandler::AddToolRentalCashierCommand(nullptr));
        }
        return *Rental().Cashiers[0];
    }
    AppData::Entities::Cashier& CheckoutDesk() {
        if (Yard().Cashiers.Empty()) {
            auto* upgrade = Get<Upgrades::UpgradeState>().Find("Cashier1");
            EXPECT_NE(upgrade, nullptr);
            Send(ServiceArea::Commands::AddCheckoutCashierHandler::AddCheckoutCashierCommand(*upgrade));
        }
        return *Yard().Cashiers[0];
    }
    std::shared_ptr<AppData::Entities::ICustomerLine> Line(AppData::Entities::Cashier& desk) {
        for (const auto& cashier : Rental().Cashiers) {
            if (cashier.get() == &desk) {
                return cashier;
            }
        }
        for (const auto& cashier : Yard().Cashiers) {
            if (cashier.get() == &desk) {
                return cashier;
            }
        }
        return nullptr;
    }

    // Buys `count` tools of the shop into the storage, with the money restored afterwards.
    std::vector<ToolPtr> Stock(int count) {
        const float money = Money();
        Get<StageState>().Money.Set(1.0e7f);
        std::vector<ToolPtr> bought;
        while (static_cast<int>(bought.size()) < count) {
            Send(ToolRental::Commands::RefreshToolShopHandler::RefreshToolShopCommand{});
            const auto offer = Rental().ToolShop().Items();
            for (const auto& tool : offer) {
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

    // A vehicle with `parts` parts parked in the next free yard spot, with its customer ring.
    VehiclePtr Park(std::int64_t id, int parts) {
        auto vehicle = World.Yard.Vehicle(id, 1000.0f, parts);
        Get<JunkVehicleBehavior::Pool>().Spawn(vehicle);
        YardSpotComponent& spot = *Yard().YardAvailableSpots[0];
        Send(Junkyard::Commands::DropVehicleInYardCommand(spot, vehicle));
        return vehicle;
    }

    // A timed service of `errand` run to its end; the number of steps it took (-1: never ended).
    int StepsUntilDone(CustomerAI& errand, int limit = 90 * 60) {
        int steps = 0;
        while (!errand.TakeItemCompleted()) {
            if (steps == limit) {
                return -1;
            }
            World.Step();
            ++steps;
        }
        return steps;
    }

    // The floating texts above the customer, oldest first.
    std::vector<EntityNotification*> Notifications() {
        std::vector<EntityNotification*> shown;
        for (engine::core::Transform* child : Customer->GetTransform().Children()) {
            if (auto* text = child->Object().GetComponent<EntityNotification>();
                text != nullptr && text->IsShown()) {
                shown.push_back(text);
            }
        }
        return shown;
    }

    WorldTestStage World;
    CustomerComponent* Customer = nullptr;
    CustomerRentToolAI* Rent = nullptr;
    CustomerPartPickAI* Pick = nullptr;
    CustomerPartCheckoutAI* Checkout = nullptr;
    CustomerReturnToolAI* Return = nullptr;
};

} // namespace App::Tests

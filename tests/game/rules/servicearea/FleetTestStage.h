#pragma once

// The service area on a small stage of its own: two forklifts, one tow truck, two crushers and three
// checkout desks configured, the real yard state, the real upgrade registry, machines and purchase
// completion, and a scene of crushers and service parking spots. Handlers are built directly and registered
// on the stage's mediator, so each test reads the fleet and the money after a command.

#include "game/model/assets/StageSO.h"
#include "game/model/layout/SceneComponentSettings.h"
#include "game/model/layout/SceneMarkers.h"
#include "game/model/places/Cashier.h"
#include "game/model/progress/StatisticDataField.h"
#include "game/records/UpgradeSD.h"
#include "game/rules/StageState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/servicearea/AddCheckoutCashierHandler.h"
#include "game/rules/servicearea/AddCrusherHandler.h"
#include "game/rules/servicearea/ServiceAreaState.h"
#include "game/rules/servicearea/TakeServiceParkingSpotHandler.h"
#include "game/rules/servicearea/UpgradeCashierHandler.h"
#include "game/rules/servicearea/UpgradeForkliftHandler.h"
#include "game/rules/servicearea/UpgradeServiceAreaHandler.h"
#include "game/rules/servicearea/UpgradeTowTruckHandler.h"
#include "game/rules/upgrades/UpgradeCompletedHandler.h"
#include "tests/game/model/jobs/JobsTestContext.h"

#include "engine/mediator/Mediator.h"

#include <memory>
#include <string>
#include <vector>

namespace App::ServiceArea::Tests {

using AppData::Configs::Tests::Prop;
using AppData::Configs::Tests::QuietLogger;
using AppData::Configs::Tests::Up;
using AppData::Upgrades::EntityUpgrade;

inline AppData::UpgradeRef Machine(std::string name, std::int32_t levels, bool crusher = false) {
    std::vector<AppData::UpgradePropertyRef> properties = {Prop("Speed", 1.0f, 2.0f)};
    if (crusher) {
        properties.push_back(Prop("CrushSpeed", 0.0f, 2.0f));
    }
    return Up(std::move(name), properties, levels);
}

// Desks without a queue: the hiring rules never ask a desk for its customers.
class NoStraightLines final : public AppData::Entities::IStraightCustomerLineFactory {
public:
    std::unique_ptr<AppData::Entities::ICustomerLine> Create(engine::core::Transform&) override {
        return nullptr;
    }
};

class FleetTestStage {
public:
    FleetTestStage() {
        auto& area = *Jobs.Configs.Assets.ServiceArea;
        area.Forklifts = {Machine("Forklift1", 5), Machine("Forklift2", 5)};
        area.TowTrucks = {Machine("TowTruck1", 5)};
        area.Crushers = {Machine("Crusher1", 3, true), Machine("Crusher2", 3, true)};
        Assign();
        _stage.Name = "Stage1";
    }

    // After changing the fleet's assets.
    void Assign() {
        auto& area = *Jobs.Configs.Assets.ServiceArea;
        area.AllUpgrades = {area.ServiceArea};
        for (const auto* group : {&area.Forklifts, &area.TowTrucks, &area.Crushers}) {
            area.AllUpgrades.insert(area.AllUpgrades.end(), group->begin(), group->end());
        }
    }

    // A bought upgrade in the save; before Build.
    void Saved(std::string name, std::int32_t level) {
        Save::UpgradeSD record;
        record.Name = std::move(name);
        record.Level = level;
        Jobs.Configs.Stage.Record.Upgrades.push_back(record);
    }

    // Builds the stage: set the assets, the save and the scene's lists before.
    void Build() {
        Jobs.Configs.Container();
        float x = 0.0f;
        for (const auto& name : SceneCrushers) {
            Scene.Crushers.push_back(Jobs.MakeCrusher(name, glm::vec3(x += 20.0f, 0.0f, 0.0f)));
        }
        for (int i = 0; i < ParkingSpots; ++i) {
            auto spot = std::make_unique<ServiceAreaParkingComponent>();
            spot->Data.Id = i;
            Scene.ServiceAreaParkingSpots.push_back(spot.get());
            _parking.push_back(std::move(spot));
        }
        for (const auto& name : Desks) {
            auto& desk = Jobs.Marker(name + "Desk", glm::vec3(0.0f));
            Scene.CheckoutCashiers.push_back(std::make_shared<AppData::Entities::Cashier>(
                desk, desk, Upgrade(name), Logger, _lines, Jobs.Ids));
        }
        Junkyard = std::make_unique<Junkyard::JunkyardState>(
            Jobs.Get<AppData::Configs::YardConfig>(), Jobs.Get<AppData::Configs::ParkingConfig>(),
            Jobs.Get<AppData::Configs::PartsShopConfig>(), Scene);
        // What the cashier loader does on a stage without saved desks.
        if (FirstDeskInService && !Junkyard->AvailableCashiers.empty()) {
            Junkyard->Cashiers.Add(Junkyard->AvailableCashiers.front());
            Junkyard->AvailableCashiers.erase(Junkyard->AvailableCashiers.begin());
        }
        Stage = std::make_unique<StageState>(Jobs.Get<Save::SaveState>(), _stage);
        State = std::make_unique<ServiceAreaState>(
            Jobs.Get<Blueprint::Stage1::IStageUpgradesBP>(), Registry(),
            Jobs.Get<AppData::Configs::ServiceAreaConfig>(), Scene,
            Jobs.Get<AppData::Entities::ForkLift::Factory>(),
            Jobs.Get<AppData::Entities::TowTruck::Factory>(),
            Jobs.Get<AppData::Entities::StatisticDataField::Factory>(), StateLogger);

        auto& mediator = Mediator();
        Own<Upgrades::Commands::UpgradeCompletedHandler>(CompletedLogger, Registry(), *Stage);
        Own<Commands::UpgradeForkliftHandler>(
            mediator, *State, Jobs.Get<AppData::Entities::ForkLift::Factory>(), *Stage, Logger);
        Own<Commands::UpgradeTowTruckHandler>(
            mediator, *State, Jobs.Get<AppData::Entities::TowTruck::Factory>(), *Stage, Logger);
        Own<Commands::UpgradeServiceAreaHandler>(mediator, *Stage, Logger);
        Own<Commands::AddCrusherHandler>(Logger, *State, Jobs.Get<AppData::Configs::ServiceAreaConfig>());
        Own<Commands::TakeServiceParkingSpotHandler>(Logger, *State);
        Own<Commands::UpgradeCashierHandler>(mediator, *Stage, Logger);
        Own<Commands::AddCheckoutCashierHandler>(*Junkyard, Jobs.Get<AppData::Configs::CheckoutConfig>(),
                                                 Logger);
    }

    template <class TCommand>
    auto Send(const TCommand& command) {
        return Mediator().Send(command);
    }
    engine::mediator::Mediator& Mediator() { return Jobs.Get<engine::mediator::Mediator>(); }
    Upgrades::UpgradeState& Registry() { return Jobs.Configs.Registry(); }
    EntityUpgrade& Upgrade(std::string_view name) { return Jobs.Configs.Upgrade(name); }
    float Money() const { return Stage->Money.Value(); }
    void SetMoney(float money) { Stage->Money.Set(money); }

    // What the handlers, the state and the purchase completion warned about, in order.
    QuietLogger Logger;
    QuietLogger StateLogger;
    QuietLogger CompletedLogger;
    // Before everything made from it, so it ends last.
    AppData::Entities::Tests::JobsTestContext Jobs;
    std::vector<std::string> SceneCrushers = {"Crusher1", "Crusher2"};
    int ParkingSpots = 3;
    // Checkout desks by their upgrade's name, in scene order.
    std::vector<std::string> Desks = {"Cashier1", "Cashier2", "Cashier3"};
    bool FirstDeskInService = true;
    SceneComponentSettings Scene;

private:
    template <class THandler, class... Args>
    void Own(Args&&... args) {
        auto handler = std::make_shared<THandler>(std::forward<Args>(args)...);
        Mediator().Register<typename THandler::Command>(
            std::shared_ptr<engine::mediator::IRequestHandler<typename THandler::Command>>(handler), "Test");
    }

    AppData::StageSO _stage;
    NoStraightLines _lines;
    std::vector<std::unique_ptr<ServiceAreaParkingComponent>> _parking;

public:
    std::unique_ptr<Junkyard::JunkyardState> Junkyard;
    std::unique_ptr<StageState> Stage;
    std::unique_ptr<ServiceAreaState> State;
};

} // namespace App::ServiceArea::Tests

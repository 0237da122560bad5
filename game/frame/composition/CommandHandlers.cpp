/*
 * Connects commands to the classes that handle them, using one list of entries.
 * GameCommandHandlers builds the list, pairing a handler type with its command type and a name.
 * BindCommandHandlers walks it twice: first to bind the handlers in the stage container, then,
 * inside the mediator's factory, to register them on the new mediator. The two functions do not
 * call each other; the caller passes the list in, so a different list can be bound the same way.
 */
#include "game/frame/composition/CommandHandlers.h"

// Player handlers
#include "game/rules/player/SaveSettingsHandler.h"
#include "game/rules/player/SelectAreaHandler.h"
#include "game/rules/player/SelectJunkVehicleHandler.h"
#include "game/rules/player/ToastMessageHandler.h"
// Upgrades handlers
#include "game/rules/upgrades/UpgradeCompletedHandler.h"
#include "game/rules/upgrades/UpgradeParkingLotHandler.h"
#include "game/rules/upgrades/UpgradeYardHandler.h"
// Jobs handlers
#include "game/rules/jobs/AddCrusherJobHandler.h"
#include "game/rules/jobs/AddForkliftJobHandler.h"
#include "game/rules/jobs/AddTowTruckJobHandler.h"
#include "game/rules/jobs/AddUnloadVehicleJobHandler.h"
#include "game/rules/jobs/CancelTowTruckJobHandler.h"
#include "game/rules/jobs/CrusherTaskCompletedHandler.h"
#include "game/rules/jobs/ForkLiftTaskCompletedHandler.h"
#include "game/rules/jobs/RemoveJobHandler.h"
#include "game/rules/jobs/TakeCrusherJobHandler.h"
#include "game/rules/jobs/TakeForkliftJobHandler.h"
#include "game/rules/jobs/TakeTowTruckJobHandler.h"
// Junkyard handlers
#include "game/rules/junkyard/CreateScrapHandler.h"
#include "game/rules/junkyard/DropVehicleInYardHandler.h"
#include "game/rules/junkyard/FreeParkingHandler.h"
#include "game/rules/junkyard/FreeUnloadingAreaHandler.h"
#include "game/rules/junkyard/FreeYardSpotHandler.h"
#include "game/rules/junkyard/TakeParkingSpotHandler.h"
#include "game/rules/junkyard/TakeUnloadingAreaHandler.h"
#include "game/rules/junkyard/TakeYardSpotHandler.h"
#include "game/rules/junkyard/YardPartsUpdatedHandler.h"
// Marketplace handlers
#include "game/rules/marketplace/BuyJunkVehicleHandler.h"
#include "game/rules/marketplace/RefreshVehicleAdsHandler.h"
#include "game/rules/marketplace/RemovePickupHandler.h"
// BarnFind handlers
#include "game/rules/barnfind/AddBarnFindHandler.h"
#include "game/rules/barnfind/DeleteBarnFindHandler.h"
#include "game/rules/barnfind/UpdateBarnFindHandler.h"
// ServiceArea handlers
// Customers handlers
// Traffic handlers
// PartsShop handlers
// ToolRental handlers
// Rewards handlers
// Missions handlers
#include "game/rules/servicearea/AddCheckoutCashierHandler.h"
#include "game/rules/servicearea/AddCrusherHandler.h"
#include "game/rules/servicearea/TakeServiceParkingSpotHandler.h"
#include "game/rules/servicearea/UpgradeCashierHandler.h"
#include "game/rules/servicearea/UpgradeForkliftHandler.h"
#include "game/rules/servicearea/UpgradeServiceAreaHandler.h"
#include "game/rules/servicearea/UpgradeTowTruckHandler.h"

namespace App {

// Takes the list by value because it ends up stored in the mediator's factory. A caller that
// passes the result of GameCommandHandlers directly avoids a copy at the call, and one that passes
// a variable keeps its own list unchanged. An empty list still binds a mediator, but nothing is
// registered on it here.
void BindCommandHandlers(engine::di::Container& stage, std::vector<CommandHandlerEntry> handlers) {
    // This loop must run before the std::move below, which leaves the vector empty. In the other
    // order it would bind no handlers, while the factory would still try to register them all.
    for (const auto& handler : handlers) {
        // The entry carries its own Bind function, so this loop needs to know neither the
        // handler's type nor its command's type.
        handler.Bind(stage, handler.Name);
    }
    // The list moves into the lambda so that it outlives this call: the factory may run after the
    // function has returned, when a captured reference to the parameter would dangle. The stage is
    // not captured; the factory works with the container it is given. AsSingle asks for one shared
    // mediator, so that users send their commands through the same set of registrations.
    stage.Bind<engine::mediator::Mediator>()
        .FromMethod([handlers = std::move(handlers)](engine::di::Container& container) {
            // Filled completely before it is returned, so no user receives a mediator with half of
            // the list. If a registration throws, the unique_ptr frees it.
            auto mediator = std::make_unique<engine::mediator::Mediator>();
            // Walks the lambda's own list. The lambda is not mutable, so the captured vector is
            // const and stays whole should the factory run again; Register must therefore be
            // callable on a const entry.
            for (const auto& handler : handlers) {
                // Receives the same name that Bind was given, so the two calls agree on the
                // handler: for the first entry of the game's list both get
                // App.Player.Commands.SaveSettingsHandler. The first loop has finished before the
                // mediator is bound, so the handler bindings already exist when this runs.
                handler.Register(container, *mediator, handler.Name);
            }
            // Returning the local moves the unique_ptr out and passes on ownership. The mediator
            // itself stays at the same address, so a pointer to it taken during registration
            // remains valid.
            return mediator;
        })
        .AsSingle();
}

// Builds the table afresh on each call. A new command needs the handler's include above and an
// entry here: the handler type, the command type nested in it, and the handler's qualified name
// with dots between the parts. The compiler does not check that string against the types, so
// renaming or moving a class means editing its string by hand.
std::vector<CommandHandlerEntry> GameCommandHandlers() {
    // The entries are grouped by area, and their order is the order of the Bind and Register
    // calls. Command names follow the handler names except for CreateScrapHandler, which takes
    // AddScrapCommand, so look the pair up here instead of deriving one from the other. The braces
    // form an initializer list, whose elements are const and are copied into the vector;
    // CommandHandlerEntry must therefore stay copyable, and a move-only member would stop this
    // from compiling.
    return {
        // Player
        Handler<Player::Commands::SaveSettingsHandler,
                Player::Commands::SaveSettingsHandler::SaveSettingsCommand>(
            "App.Player.Commands.SaveSettingsHandler"),
        Handler<Player::Commands::ToastMessageHandler,
                Player::Commands::ToastMessageHandler::ToastMessageCommand>(
            "App.Player.Commands.ToastMessageHandler"),
        Handler<Player::Commands::SelectAreaHandler, Player::Commands::SelectAreaHandler::SelectAreaCommand>(
            "App.Player.Commands.SelectAreaHandler"),
        Handler<Player::Commands::SelectJunkVehicleHandler,
                Player::Commands::SelectJunkVehicleHandler::SelectJunkVehicleCommand>(
            "App.Player.Commands.SelectJunkVehicleHandler"),
        // Upgrades
        Handler<Upgrades::Commands::UpgradeCompletedHandler,
                Upgrades::Commands::UpgradeCompletedHandler::UpgradeCompletedCommand>(
            "App.Upgrades.Commands.UpgradeCompletedHandler"),
        Handler<Upgrades::Commands::UpgradeParkingLotHandler,
                Upgrades::Commands::UpgradeParkingLotHandler::UpgradeParkingLotCommand>(
            "App.Upgrades.Commands.UpgradeParkingLotHandler"),
        Handler<Upgrades::Commands::UpgradeYardHandler,
                Upgrades::Commands::UpgradeYardHandler::UpgradeYardCommand>(
            "App.Upgrades.Commands.UpgradeYardHandler"),
        // Jobs
        Handler<Jobs::Commands::AddTowTruckJobHandler,
                Jobs::Commands::AddTowTruckJobHandler::AddTowTruckJobCommand>(
            "App.Jobs.Commands.AddTowTruckJobHandler"),
        Handler<Jobs::Commands::AddUnloadVehicleJobHandler,
                Jobs::Commands::AddUnloadVehicleJobHandler::AddUnloadVehicleJobCommand>(
            "App.Jobs.Commands.AddUnloadVehicleJobHandler"),
        Handler<Jobs::Commands::AddForkliftJobHandler,
                Jobs::Commands::AddForkliftJobHandler::AddForkliftJobCommand>(
            "App.Jobs.Commands.AddForkliftJobHandler"),
        Handler<Jobs::Commands::AddCrusherJobHandler,
                Jobs::Commands::AddCrusherJobHandler::AddCrusherJobCommand>(
            "App.Jobs.Commands.AddCrusherJobHandler"),
        Handler<Jobs::Commands::TakeTowTruckJobHandler,
                Jobs::Commands::TakeTowTruckJobHandler::TakeTowTruckJobCommand>(
            "App.Jobs.Commands.TakeTowTruckJobHandler"),
        Handler<Jobs::Commands::TakeForkliftJobHandler,
                Jobs::Commands::TakeForkliftJobHandler::TakeForkliftJobCommand>(
            "App.Jobs.Commands.TakeForkliftJobHandler"),
        Handler<Jobs::Commands::TakeCrusherJobHandler,
                Jobs::Commands::TakeCrusherJobHandler::TakeCrusherJobCommand>(
            "App.Jobs.Commands.TakeCrusherJobHandler"),
        Handler<Jobs::Commands::ForkLiftTaskCompletedHandler,
                Jobs::Commands::ForkLiftTaskCompletedHandler::ForkLiftTaskCompletedCommand>(
            "App.Jobs.Commands.ForkLiftTaskCompletedHandler"),
        Handler<Jobs::Commands::CrusherTaskCompletedHandler,
                Jobs::Commands::CrusherTaskCompletedHandler::CrusherTaskCompletedCommand>(
            "App.Jobs.Commands.CrusherTaskCompletedHandler"),
        Handler<Jobs::Commands::RemoveJobHandler, Jobs::Commands::RemoveJobHandler::RemoveJobCommand>(
            "App.Jobs.Commands.RemoveJobHandler"),
        Handler<Jobs::Commands::CancelTowTruckJobHandler,
                Jobs::Commands::CancelTowTruckJobHandler::CancelTowTruckJobCommand>(
            "App.Jobs.Commands.CancelTowTruckJobHandler"),
        // Junkyard
        Handler<Junkyard::Commands::TakeParkingSpotHandler,
                Junkyard::Commands::TakeParkingSpotHandler::TakeParkingSpotCommand>(
            "App.Junkyard.Commands.TakeParkingSpotHandler"),
        Handler<Junkyard::Commands::FreeParkingHandler,
                Junkyard::Commands::FreeParkingHandler::FreeParkingCommand>(
            "App.Junkyard.Commands.FreeParkingHandler"),
        Handler<Junkyard::Commands::TakeYardSpotHandler,
                Junkyard::Commands::TakeYardSpotHandler::TakeYardSpotCommand>(
            "App.Junkyard.Commands.TakeYardSpotHandler"),
        Handler<Junkyard::Commands::FreeYardSpotHandler,
                Junkyard::Commands::FreeYardSpotHandler::FreeYardSpotCommand>(
            "App.Junkyard.Commands.FreeYardSpotHandler"),
        Handler<Junkyard::Commands::TakeUnloadingAreaHandler,
                Junkyard::Commands::TakeUnloadingAreaHandler::TakeUnloadingAreaCommand>(
            "App.Junkyard.Commands.TakeUnloadingAreaHandler"),
        Handler<Junkyard::Commands::FreeUnloadingAreaHandler,
                Junkyard::Commands::FreeUnloadingAreaHandler::FreeUnloadingAreaCommand>(
            "App.Junkyard.Commands.FreeUnloadingAreaHandler"),
        Handler<Junkyard::Commands::DropVehicleInYardHandler,
                Junkyard::Commands::DropVehicleInYardHandler::DropVehicleInYardCommand>(
            "App.Junkyard.Commands.DropVehicleInYardHandler"),
        Handler<Junkyard::Commands::YardPartsUpdatedHandler,
                Junkyard::Commands::YardPartsUpdatedHandler::YardPartsUpdatedCommand>(
            "App.Junkyard.Commands.YardPartsUpdatedHandler"),
        Handler<Junkyard::Commands::CreateScrapHandler,
                Junkyard::Commands::CreateScrapHandler::AddScrapCommand>(
            "App.Junkyard.Commands.CreateScrapHandler"),
        // Marketplace
        Handler<Marketplace::Commands::RefreshVehicleAdsHandler,
                Marketplace::Commands::RefreshVehicleAdsHandler::RefreshVehicleAdsCommand>(
            "App.Marketplace.Commands.RefreshVehicleAdsHandler"),
        Handler<Marketplace::Commands::BuyJunkVehicleHandler,
                Marketplace::Commands::BuyJunkVehicleHandler::BuyJunkVehicleCommand>(
            "App.Marketplace.Commands.BuyJunkVehicleHandler"),
        Handler<Marketplace::Commands::RemovePickupHandler,
                Marketplace::Commands::RemovePickupHandler::RemovePickupCommand>(
            "App.Marketplace.Commands.RemovePickupHandler"),
        // BarnFind
        Handler<BarnFind::Commands::AddBarnFindHandler,
                BarnFind::Commands::AddBarnFindHandler::AddBarnFindCommand>(
            "App.BarnFind.Commands.AddBarnFindHandler"),
        Handler<BarnFind::Commands::UpdateBarnFindHandler,
                BarnFind::Commands::UpdateBarnFindHandler::UpdateBarnFindCommand>(
            "App.BarnFind.Commands.UpdateBarnFindHandler"),
        Handler<BarnFind::Commands::DeleteBarnFindHandler,
                BarnFind::Commands::DeleteBarnFindHandler::DeleteBarnFindCommand>(
            "App.BarnFind.Commands.DeleteBarnFindHandler"),
        // ServiceArea
        Handler<ServiceArea::Commands::UpgradeForkliftHandler,
                ServiceArea::Commands::UpgradeForkliftHandler::UpgradeForkliftCommand>(
            "App.ServiceArea.Commands.UpgradeForkliftHandler"),
        Handler<ServiceArea::Commands::UpgradeTowTruckHandler,
                ServiceArea::Commands::UpgradeTowTruckHandler::UpgradeTowTruckCommand>(
            "App.ServiceArea.Commands.UpgradeTowTruckHandler"),
        Handler<ServiceArea::Commands::UpgradeServiceAreaHandler,
                ServiceArea::Commands::UpgradeServiceAreaHandler::UpgradeServiceAreaCommand>(
            "App.ServiceArea.Commands.UpgradeServiceAreaHandler"),
        Handler<ServiceArea::Commands::UpgradeCashierHandler,
                ServiceArea::Commands::UpgradeCashierHandler::UpgradeCashierCommand>(
            "App.ServiceArea.Commands.UpgradeCashierHandler"),
        Handler<ServiceArea::Commands::AddCheckoutCashierHandler,
                ServiceArea::Commands::AddCheckoutCashierHandler::AddCheckoutCashierCommand>(
            "App.ServiceArea.Commands.AddCheckoutCashierHandler"),
        Handler<ServiceArea::Commands::AddCrusherHandler,
                ServiceArea::Commands::AddCrusherHandler::AddCrusherCommand>(
            "App.ServiceArea.Commands.AddCrusherHandler"),
        Handler<ServiceArea::Commands::TakeServiceParkingSpotHandler,
                ServiceArea::Commands::TakeServiceParkingSpotHandler::TakeServiceParkingSpotCommand>(
            "App.ServiceArea.Commands.TakeServiceParkingSpotHandler"),
        // Customers
        // Traffic
        // PartsShop
        // ToolRental
        // Rewards
        // Missions
    };
}

} // namespace App

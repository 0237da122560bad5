/*
 * Wires the command handlers into a dependency injection container and a mediator. Each handler is
 * described by one entry that pairs the handler class, its nested command type and a dotted name.
 * GameCommandHandlers builds the list of entries, and BindCommandHandlers consumes such a list in
 * two passes: it first binds each entry into the container, then binds a mediator whose factory
 * registers the same entries, in the same order, when it runs. The two functions share no global
 * state. The entry vector is the only link between them, so a caller can pass a different list.
 * The handler headers are needed in full, because a nested command type can only be named through
 * a complete class.
 */
#include "game/composition/CommandHandlers.h"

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
#include "game/rules/customers/AddCustomerHandler.h"
#include "game/rules/customers/AddScrapVehicleHandler.h"
#include "game/rules/customers/CustomerBuyPartHandler.h"
#include "game/rules/customers/DeleteScrapVehicleHandler.h"
#include "game/rules/customers/RemoveCustomerHandler.h"
#include "game/rules/customers/ScrapVehicleLeftHandler.h"
#include "game/rules/customers/ScrapVehicleWaitingHandler.h"
#include "game/rules/customers/TakePartByCustomerCompletedHandler.h"
#include "game/rules/customers/TapScrapVehicleHandler.h"
// Traffic handlers
#include "game/rules/traffic/DespawnTrafficHandler.h"
#include "game/rules/traffic/SpawnTrafficHandler.h"
// PartsShop handlers
#include "game/rules/partsshop/AddPartsShopCashierHandler.h"
#include "game/rules/partsshop/BuyPartHandler.h"
#include "game/rules/partsshop/CancelTakePartHandler.h"
#include "game/rules/partsshop/ScrapPartHandler.h"
#include "game/rules/partsshop/TakePartByPlayerCompletedHandler.h"
#include "game/rules/partsshop/TakePartByPlayerStartHandler.h"
#include "game/rules/partsshop/UpgradePartsShopCashierHandler.h"
#include "game/rules/partsshop/UpgradePartsShopHandler.h"
// ToolRental handlers
#include "game/rules/toolrental/AddToolRentalCashierHandler.h"
#include "game/rules/toolrental/BuyToolHandler.h"
#include "game/rules/toolrental/RefreshToolShopHandler.h"
#include "game/rules/toolrental/RentToolHandler.h"
#include "game/rules/toolrental/ReturnToolHandler.h"
#include "game/rules/toolrental/ScrapToolHandler.h"
#include "game/rules/toolrental/UpgradeToolCashierHandler.h"
#include "game/rules/toolrental/UpgradeToolRentalHandler.h"
#include "game/rules/toolrental/UseToolHandler.h"
// Rewards handlers
#include "game/rules/rewards/AddCardHandler.h"
#include "game/rules/rewards/GiveRewardHandler.h"
#include "game/rules/rewards/RewardCardHandler.h"
// Missions handlers
#include "game/rules/missions/CollectMissionRewardHandler.h"
#include "game/rules/missions/CompleteMissionHandler.h"
#include "game/rules/servicearea/AddCheckoutCashierHandler.h"
#include "game/rules/servicearea/AddCrusherHandler.h"
#include "game/rules/servicearea/TakeServiceParkingSpotHandler.h"
#include "game/rules/servicearea/UpgradeCashierHandler.h"
#include "game/rules/servicearea/UpgradeForkliftHandler.h"
#include "game/rules/servicearea/UpgradeServiceAreaHandler.h"
#include "game/rules/servicearea/UpgradeTowTruckHandler.h"

namespace App {

// Takes the list by value because it has to keep it: the entries end up inside the mediator's
// factory and must outlive this call. Passing the result of GameCommandHandlers() directly
// therefore copies no entries at the call, while passing a named vector copies it unless the
// caller moves it. The stage container is changed in place, and nothing is returned. An empty list
// is accepted: no handler gets bound, and the factory yields a mediator on which nothing was
// registered. Entries are not compared with one another, so a handler listed twice is bound twice
// and later registered twice.
void BindCommandHandlers(engine::di::Container& stage, std::vector<CommandHandlerEntry> handlers) {
    // First pass, run at once during installation. It has to come before the mediator binding
    // below, since that statement moves the vector into the lambda and leaves this parameter
    // empty. A loop over the parameter placed after it would compile and do nothing.
    for (const auto& handler : handlers) {
        // The entry supplies the function that does the binding, which lets handlers of unrelated
        // classes sit in one vector and be treated alike here. The name is handed back to the
        // entry's own function as an argument, and the second pass hands over the same one, so
        // both steps work from a single spelling. For the save settings entry that is
        // "App.Player.Commands.SaveSettingsHandler" here and again at registration.
        handler.Bind(stage, handler.Name);
    }
    // Only a recipe for the mediator is stored here; the lambda body is what creates it. The
    // capture owns the entries, moved out of the parameter. Capturing by reference instead would
    // leave the lambda pointing at a parameter that is gone once this function returns. The lambda
    // also does not capture the stage: it uses the container it is given when it is called, so it
    // holds no reference of its own to one. AsSingle is what asks for one shared mediator instead
    // of a new one, with its own registrations, per request.
    stage.Bind<engine::mediator::Mediator>()
        .FromMethod([handlers = std::move(handlers)](engine::di::Container& container) {
            // Each run of the factory starts from a fresh mediator and fills it completely before
            // anyone else can see it. Holding it in a unique_ptr from the start means that, if a
            // registration below throws, the partly filled mediator is destroyed on the way out
            // and never reaches the caller.
            auto mediator = std::make_unique<engine::mediator::Mediator>();
            // Second pass, over the captured list and not the function's parameter, although both
            // have the same name. The lambda is not mutable, so the captured vector is const here
            // and a run leaves it as it was. A further run would register the same entries in the
            // same order.
            for (const auto& handler : handlers) {
                // Registration gets both the container and the mediator, because it ties a handler
                // that the first pass bound in a container to the mediator that will receive its
                // command. This is why every entry must have gone through Bind first, and why the
                // name must be the same one used there. A handler added to only one of the two
                // passes would be either bound but absent from the mediator, or registered without
                // the binding made for it. Keeping both passes on one list rules that out.
                handler.Register(container, *mediator, handler.Name);
            }
            // Ownership leaves the factory with the returned pointer, and no copy or reference to
            // the mediator is kept here. Handlers have to be registered before this point, as
            // nothing in this function adds any to the mediator afterwards.
            return mediator;
        })
        .AsSingle();
}

// Builds a new list on every call and touches neither a container nor a mediator, so calling it
// has no effect until the result is given to BindCommandHandlers. The caller owns the vector and
// may add, drop or replace entries first. To add a handler, include its header above and add one
// entry here under its feature; both passes then pick it up with no other change in these two
// functions. Leaving the entry out still compiles, but the handler is then neither bound nor
// registered through this list.
std::vector<CommandHandlerEntry> GameCommandHandlers() {
    // The order here is the order of binding and later of registration. Each entry gives the
    // handler class, then the command nested in it, then the name as text. The name is the class
    // path with dots for the double colons and "App." in front: Jobs::Commands::RemoveJobHandler
    // becomes "App.Jobs.Commands.RemoveJobHandler". The compiler checks the types but cannot
    // compare the text with them, so renaming or moving a class means editing the string by hand.
    // Commands are usually named after their handler, but CreateScrapHandler takes
    // AddScrapCommand, so look the command up instead of deriving it. ForkLiftTaskCompletedHandler
    // has a capital L, unlike the other forklift handlers, in both its type and its name.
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
        Handler<Customers::Commands::AddCustomerHandler,
                Customers::Commands::AddCustomerHandler::AddCustomerCommand>(
            "App.Customers.Commands.AddCustomerHandler"),
        Handler<Customers::Commands::RemoveCustomerHandler,
                Customers::Commands::RemoveCustomerHandler::RemoveCustomerCommand>(
            "App.Customers.Commands.RemoveCustomerHandler"),
        Handler<Customers::Commands::CustomerBuyPartHandler,
                Customers::Commands::CustomerBuyPartHandler::CustomerBuyPartCommand>(
            "App.Customers.Commands.CustomerBuyPartHandler"),
        Handler<Customers::Commands::TakePartByCustomerCompletedHandler,
                Customers::Commands::TakePartByCustomerCompletedHandler::TakePartByCustomerCompletedCommand>(
            "App.Customers.Commands.TakePartByCustomerCompletedHandler"),
        Handler<Customers::Commands::AddScrapVehicleHandler,
                Customers::Commands::AddScrapVehicleHandler::AddScrapVehicleCommand>(
            "App.Customers.Commands.AddScrapVehicleHandler"),
        Handler<Customers::Commands::DeleteScrapVehicleHandler,
                Customers::Commands::DeleteScrapVehicleHandler::DeleteScrapVehicleCommand>(
            "App.Customers.Commands.DeleteScrapVehicleHandler"),
        Handler<Customers::Commands::ScrapVehicleWaitingHandler,
                Customers::Commands::ScrapVehicleWaitingHandler::ScrapVehicleWaitingCommand>(
            "App.Customers.Commands.ScrapVehicleWaitingHandler"),
        Handler<Customers::Commands::ScrapVehicleLeftHandler,
                Customers::Commands::ScrapVehicleLeftHandler::ScrapVehicleLeftCommand>(
            "App.Customers.Commands.ScrapVehicleLeftHandler"),
        Handler<Customers::Commands::TapScrapVehicleHandler,
                Customers::Commands::TapScrapVehicleHandler::TapScrapVehicleCommand>(
            "App.Customers.Commands.TapScrapVehicleHandler"),
        // Traffic
        Handler<Traffic::Commands::SpawnTrafficHandler,
                Traffic::Commands::SpawnTrafficHandler::SpawnTrafficCommand>(
            "App.Traffic.Commands.SpawnTrafficHandler"),
        Handler<Traffic::Commands::DespawnTrafficHandler,
                Traffic::Commands::DespawnTrafficHandler::DespawnTrafficCommand>(
            "App.Traffic.Commands.DespawnTrafficHandler"),
        // PartsShop
        Handler<PartsShop::Commands::AddPartsShopCashierHandler,
                PartsShop::Commands::AddPartsShopCashierHandler::AddPartsShopCashierCommand>(
            "App.PartsShop.Commands.AddPartsShopCashierHandler"),
        Handler<PartsShop::Commands::UpgradePartsShopHandler,
                PartsShop::Commands::UpgradePartsShopHandler::UpgradePartsShopCommand>(
            "App.PartsShop.Commands.UpgradePartsShopHandler"),
        Handler<PartsShop::Commands::UpgradePartsShopCashierHandler,
                PartsShop::Commands::UpgradePartsShopCashierHandler::UpgradePartsShopCashierCommand>(
            "App.PartsShop.Commands.UpgradePartsShopCashierHandler"),
        Handler<PartsShop::Commands::BuyPartHandler, PartsShop::Commands::BuyPartHandler::BuyPartCommand>(
            "App.PartsShop.Commands.BuyPartHandler"),
        Handler<PartsShop::Commands::ScrapPartHandler,
                PartsShop::Commands::ScrapPartHandler::ScrapPartCommand>(
            "App.PartsShop.Commands.ScrapPartHandler"),
        Handler<PartsShop::Commands::TakePartByPlayerStartHandler,
                PartsShop::Commands::TakePartByPlayerStartHandler::TakePartByPlayerStartCommand>(
            "App.PartsShop.Commands.TakePartByPlayerStartHandler"),
        Handler<PartsShop::Commands::TakePartByPlayerCompletedHandler,
                PartsShop::Commands::TakePartByPlayerCompletedHandler::TakePartByPlayerCompletedCommand>(
            "App.PartsShop.Commands.TakePartByPlayerCompletedHandler"),
        Handler<PartsShop::Commands::CancelTakePartHandler,
                PartsShop::Commands::CancelTakePartHandler::CancelTakePartCommand>(
            "App.PartsShop.Commands.CancelTakePartHandler"),
        // ToolRental
        Handler<ToolRental::Commands::AddToolRentalCashierHandler,
                ToolRental::Commands::AddToolRentalCashierHandler::AddToolRentalCashierCommand>(
            "App.ToolRental.Commands.AddToolRentalCashierHandler"),
        Handler<ToolRental::Commands::UpgradeToolRentalHandler,
                ToolRental::Commands::UpgradeToolRentalHandler::UpgradeToolRentalCommand>(
            "App.ToolRental.Commands.UpgradeToolRentalHandler"),
        Handler<ToolRental::Commands::UpgradeToolCashierHandler,
                ToolRental::Commands::UpgradeToolCashierHandler::UpgradeToolCashierCommand>(
            "App.ToolRental.Commands.UpgradeToolCashierHandler"),
        Handler<ToolRental::Commands::RefreshToolShopHandler,
                ToolRental::Commands::RefreshToolShopHandler::RefreshToolShopCommand>(
            "App.ToolRental.Commands.RefreshToolShopHandler"),
        Handler<ToolRental::Commands::BuyToolHandler, ToolRental::Commands::BuyToolHandler::BuyToolCommand>(
            "App.ToolRental.Commands.BuyToolHandler"),
        Handler<ToolRental::Commands::RentToolHandler,
                ToolRental::Commands::RentToolHandler::RentToolCommand>(
            "App.ToolRental.Commands.RentToolHandler"),
        Handler<ToolRental::Commands::ReturnToolHandler,
                ToolRental::Commands::ReturnToolHandler::ReturnToolCommand>(
            "App.ToolRental.Commands.ReturnToolHandler"),
        Handler<ToolRental::Commands::ScrapToolHandler,
                ToolRental::Commands::ScrapToolHandler::ScrapToolCommand>(
            "App.ToolRental.Commands.ScrapToolHandler"),
        Handler<ToolRental::Commands::UseToolHandler, ToolRental::Commands::UseToolHandler::UseToolCommand>(
            "App.ToolRental.Commands.UseToolHandler"),
        // Rewards
        Handler<Rewards::Commands::GiveRewardHandler,
                Rewards::Commands::GiveRewardHandler::GiveRewardCommand>(
            "App.Rewards.Commands.GiveRewardHandler"),
        Handler<Rewards::Commands::AddCardHandler, Rewards::Commands::AddCardHandler::AddCardCommand>(
            "App.Rewards.Commands.AddCardHandler"),
        Handler<Rewards::Commands::RewardCardHandler,
                Rewards::Commands::RewardCardHandler::RewardCardCommand>(
            "App.Rewards.Commands.RewardCardHandler"),
        // Missions
        Handler<Missions::Commands::CompleteMissionHandler,
                Missions::Commands::CompleteMissionHandler::CompleteMissionCommand>(
            "App.Missions.Commands.CompleteMissionHandler"),
        Handler<Missions::Commands::CollectMissionRewardHandler,
                Missions::Commands::CollectMissionRewardHandler::CollectMissionRewardCommand>(
            "App.Missions.Commands.CollectMissionRewardHandler"),
    };
}

} // namespace App

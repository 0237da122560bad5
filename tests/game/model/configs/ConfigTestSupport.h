#pragma once

// A stage context with the real upgrade registry over feature assets built in code: every feature of a
// small stage with a few upgrades, and the feature views bound as the stage binds them.

#include "game/model/assets/AdvertisingSO.h"
#include "game/model/assets/BarnFindSO.h"
#include "game/model/assets/CheckoutSO.h"
#include "game/model/assets/MarketplaceSO.h"
#include "game/model/assets/ParkingSO.h"
#include "game/model/assets/PartsDepartmentSO.h"
#include "game/model/assets/ServiceAreaSO.h"
#include "game/model/assets/ToolRentalSO.h"
#include "game/model/assets/YardSO.h"
#include "game/model/blueprints/JunkyardBP.h"
#include "game/model/configs/AdvertisingConfig.h"
#include "game/model/configs/BarnFindConfig.h"
#include "game/model/configs/CardsConfig.h"
#include "game/model/configs/CheckoutConfig.h"
#include "game/model/configs/ICardState.h"
#include "game/model/configs/MarketplaceConfig.h"
#include "game/model/configs/ParkingConfig.h"
#include "game/model/configs/PartsShopConfig.h"
#include "game/model/configs/ServiceAreaConfig.h"
#include "game/model/configs/ToolRentalConfig.h"
#include "game/model/configs/YardConfig.h"
#include "game/model/progress/StatisticDataField.h"
#include "game/model/upgrades/Card.h"
#include "game/model/upgrades/EntityProperty.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/IStageUpgradesBP.h"
#include "game/model/upgrades/IUpgradeCommandsBP.h"
#include "game/model/upgrades/UpgradePropertySO.h"
#include "game/model/upgrades/UpgradeSO.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/records/SaveGameConfig.h"
#include "game/records/SaveState.h"
#include "game/records/StageSD.h"
#include "game/shared/IFeatureLogger.h"
#include "game/shared/IdGenerator.h"
#include "tests/support/TempFolder.h"

#include "engine/app/DataFolder.h"
#include "engine/app/FrameClock.h"
#include "engine/di/Container.h"
#include "engine/text/Localization.h"
#include "engine/time/FakeClock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace AppData::Configs::Tests {

using Upgrades::EntityUpgrade;

// Keeps warnings and errors in one list in the order they arrive, marked by a prefix: Warning("x")
// is stored as "W x". Trace and info messages are dropped, so a test can check Lines for problems
// alone.
class QuietLogger final : public Quillaret::Common::IFeatureLogger {
public:
    void Trace(std::string_view) override {}
    void Info(std::string_view) override {}
    // The text is copied into a string because a string_view does not own its characters and may
    // not outlive the call.
    void Warning(std::string_view message) override { Lines.push_back("W " + std::string(message)); }
    void Error(std::string_view message) override { Lines.push_back("E " + std::string(message)); }
    void SetFeatureName(std::string) override {}
    std::vector<std::string> Lines;
};

// Refuses each command and changes nothing, so a level raised in a test comes from a direct call
// such as StageContext::Buy and not from a purchase command.
class NoPurchases final : public Blueprint::Stage1::IUpgradeCommandsBP {
public:
    bool GenericUpgradeCommand(EntityUpgrade&) override { return false; }
    bool CardUpgradeCommand(EntityUpgrade&) override { return false; }
    bool UpgradeCashier(EntityUpgrade&) override { return false; }
    bool UpgradeParkingLot(EntityUpgrade&) override { return false; }
    bool UpgradeYardCommand(EntityUpgrade&) override { return false; }
    bool UpgradeToolRental(EntityUpgrade&) override { return false; }
    bool UpgradeToolRentalCashRegisterCommand(EntityUpgrade&) override { return false; }
    bool UpgradeServiceArea(EntityUpgrade&) override { return false; }
    bool UpgradeTowTruck(EntityUpgrade&) override { return false; }
    bool UpgradeForklift(EntityUpgrade&) override { return false; }
    bool PartsDepartmentUpgrade(EntityUpgrade&) override { return false; }
    bool PartsDepartmentCashierUpgrade(EntityUpgrade&) override { return false; }
};

class TestStage final : public Blueprint::Stage1::IStageUpgradesBP {
public:
    // Empty until StageContext::Container copies the junkyard's list into Upgrades; the reference
    // returned here then shows that list.
    const std::vector<std::shared_ptr<UpgradeSO>>& AllEntities() const override { return Upgrades; }
    // Hands out the public Record itself, so changes made through the interface are visible to the
    // test, and the other way round.
    App::Save::StageSD& StageSaveData() override { return Record; }
    std::vector<std::shared_ptr<UpgradeSO>> Upgrades;
    App::Save::StageSD Record;
};

// A linear property: start at level 0, end at the upgrade's top level.
inline UpgradePropertyRef Prop(std::string name, float start, float end) {
    // With 4 levels, a curve from 5 to 25 rises by 5 a level and stands at 15 on level 2. Equal
    // start and end values give a constant.
    auto property = std::make_shared<UpgradePropertySO>();
    property->Name = std::move(name);
    // Reads the stored Name, because the name parameter has already been moved from on the line
    // above.
    property->DisplayName = property->Name;
    property->StartValue = start;
    property->EndValue = end;
    // Matches the default level count of Up, so that the end value falls on the top level of an
    // upgrade built with the default.
    property->Levels = 4;
    return property;
}

// Only the name, properties and level count vary; the command and the value range are the same for
// each upgrade. A test that passes another level count should note that Prop still uses 4.
inline UpgradeRef Up(std::string name, std::vector<UpgradePropertyRef> properties = {},
                     std::int32_t levels = 4) {
    auto upgrade = std::make_shared<UpgradeSO>();
    upgrade->Name = std::move(name);
    upgrade->UpgradeCommand = "GenericUpgradeCommand";
    upgrade->Levels = levels;
    upgrade->StartValue = 100.0f;
    upgrade->EndValue = 1000.0f;
    upgrade->Properties.assign(properties.begin(), properties.end());
    return upgrade;
}

// The nine feature assets of a small stage. Every speed property is named "Speed", as one shared speed
// property asset would be; each machine or desk has its own curve so that tests can tell them apart.
struct FeatureAssets {
    // The members declared below are created by their default initialisers before this body runs,
    // so each asset pointer can already be dereferenced here.
    FeatureAssets() {
        Yard->YardCapacityProperty = Prop("Capacity", 5.0f, 25.0f);
        // The capacity property stands second, behind a constant "Spots" of 1. A view that took
        // the first property instead of the one meant would read 1 where 5 is expected at level 0.
        Yard->YardCapacity = Up("YardCapacity", {Prop("Spots", 1.0f, 1.0f), Yard->YardCapacityProperty});
        // The list copies shared pointers, so it has to be filled after the upgrades are made;
        // filled earlier it would hold nulls. The same order is kept for each feature below.
        Yard->AllUpgrades = {Yard->YardCapacity};

        Parking->ParkingCapacity = Prop("ParkingCapacity", 2.0f, 10.0f);
        Parking->Parking = Up("CheckoutParking", {Parking->ParkingCapacity});
        Parking->AllUpgrades = {Parking->Parking};

        // This object only shares its name with the properties inside the upgrades below, which
        // are separate objects. Finding a machine's speed through it therefore works by the name
        // "Speed", not by pointer.
        ServiceArea->ForkliftSpeed = Prop("Speed", 1.0f, 2.0f);
        ServiceArea->TowTruckSpeed = ServiceArea->ForkliftSpeed;
        ServiceArea->CrusherSpeed = Prop("CrushSpeed", 0.0f, 2.0f);
        ServiceArea->ServiceArea = Up("ServiceArea");
        ServiceArea->Forklifts = {Up("Forklift1", {Prop("Speed", 1.0f, 2.0f)})};
        ServiceArea->TowTrucks = {Up("TowTruck1", {Prop("Speed", 2.0f, 3.0f)})};
        // Both crushers move at the same speed but differ in "CrushSpeed": 0 against 1 at level 0,
        // and 2 against 3 at the top. A test can thus tell whether a value came from the right
        // crusher.
        ServiceArea->Crushers = {Up("Crusher1", {Prop("Speed", 3.0f, 4.0f), Prop("CrushSpeed", 0.0f, 2.0f)}),
                                 Up("Crusher2", {Prop("Speed", 3.0f, 4.0f), Prop("CrushSpeed", 1.0f, 3.0f)})};
        ServiceArea->AllUpgrades = {ServiceArea->ServiceArea, ServiceArea->Forklifts[0],
                                    ServiceArea->TowTrucks[0], ServiceArea->Crushers[0],
                                    ServiceArea->Crushers[1]};

        // The shared property is a constant 0, while the desks start at 2 and 3. Reading the
        // shared curve instead of the desk's own would show up as 0.
        PartsDepartment->CashierSpeed = Prop("Speed", 0.0f, 0.0f);
        PartsDepartment->StorageCapacity = Prop("StorageCapacity", 16.0f, 48.0f);
        PartsDepartment->ParkingCapacity = Prop("ParkingCapacity", 1.0f, 5.0f);
        PartsDepartment->PartsDepartment = Up("PartsDepartment");
        PartsDepartment->Cashiers = {Up("PartsCashier1", {Prop("Speed", 2.0f, 6.0f)}),
                                     Up("PartsCashier2", {Prop("Speed", 3.0f, 7.0f)})};
        PartsDepartment->Storage = Up("PartsStorage", {PartsDepartment->StorageCapacity});
        PartsDepartment->Parking = Up("PartsParking", {PartsDepartment->ParkingCapacity});
        PartsDepartment->Containers = {{1, 0}, {2, 1}, {3, 2}};
        PartsDepartment->AllUpgrades = {PartsDepartment->PartsDepartment, PartsDepartment->Cashiers[0],
                                        PartsDepartment->Cashiers[1], PartsDepartment->Storage,
                                        PartsDepartment->Parking};

        // Again a constant 0, so that it cannot be mistaken for ToolCashier1, which runs from 4 to
        // 8.
        ToolRental->CashierSpeed = Prop("Speed", 0.0f, 0.0f);
        ToolRental->DurabilityProperty = Prop("Durability", 1.0f, 5.0f);
        ToolRental->PartRemovalSpeedProperty = Prop("RemovalSpeed", 1.0f, 3.0f);
        // Over 4 levels this rises by 0.125 a level, giving 0.75 at level 2; these steps are exact
        // in binary floating point.
        ToolRental->QualityProperty = Prop("Quality", 0.5f, 1.0f);
        ToolRental->StorageProperty = Prop("Storage", 4.0f, 12.0f);
        ToolRental->ToolRental = Up("ToolRental");
        ToolRental->Cashiers = {Up("ToolCashier1", {Prop("Speed", 4.0f, 8.0f)})};
        ToolRental->Durability = Up("ToolDurability", {ToolRental->DurabilityProperty});
        ToolRental->PartRemovalSpeed = Up("ToolRemovalSpeed", {ToolRental->PartRemovalSpeedProperty});
        ToolRental->Quality = Up("ToolQuality", {ToolRental->QualityProperty});
        ToolRental->Storage = Up("ToolStorage", {ToolRental->StorageProperty});
        ToolRental->AllUpgrades = {ToolRental->ToolRental, ToolRental->Cashiers[0],
                                   ToolRental->Durability, ToolRental->PartRemovalSpeed,
                                   ToolRental->Quality,    ToolRental->Storage};

        Checkout->CashierSpeed = Prop("Speed", 0.0f, 0.0f);
        Checkout->Checkout = Up("Checkout");
        // The three desks have equal curves, so their values differ only when their levels do.
        Checkout->Cashiers = {Up("Cashier1", {Prop("Speed", 1.0f, 2.0f)}),
                              Up("Cashier2", {Prop("Speed", 1.0f, 2.0f)}),
                              Up("Cashier3", {Prop("Speed", 1.0f, 2.0f)})};
        Checkout->AllUpgrades = {Checkout->Checkout, Checkout->Cashiers[0], Checkout->Cashiers[1],
                                 Checkout->Cashiers[2]};

        // Makes an upgrade with one property and stores both through the references, which must be
        // the asset's own fields. For "Bargain" the property is named "BargainValue" and the
        // upgrade "Bargain".
        auto feature = [](UpgradeRef& upgrade, UpgradePropertyRef& property, std::string name, float start,
                          float end) {
            // Has to come before the upgrade is made: Up copies this pointer into its list, and
            // the next line moves name away.
            property = Prop(name + "Value", start, end);
            upgrade = Up(std::move(name), {property});
        };
        feature(Marketplace->Bargain, Marketplace->BargainProperty, "Bargain", 0.1f, 0.5f);
        // A falling curve: 60, 50, 40, 30 and 20 for levels 0 to 4. It covers values that shrink
        // as the level grows.
        feature(Marketplace->Computer, Marketplace->ComputerProperty, "Computer", 60.0f, 20.0f);
        feature(Marketplace->Condition, Marketplace->ConditionProperty, "Condition", 0.2f, 0.6f);
        feature(Marketplace->Monitor, Marketplace->MonitorProperty, "Monitor", 2.0f, 6.0f);
        feature(Marketplace->Quality, Marketplace->QualityProperty, "Quality", 0.0f, 1.0f);
        Marketplace->AllUpgrades = {Marketplace->Bargain, Marketplace->Computer, Marketplace->Condition,
                                    Marketplace->Monitor, Marketplace->Quality};
        // Falls as well, by 20 a level from 120 to 40, whereas HelpingHand rises by 1 a level from
        // 1 to 5.
        feature(BarnFind->EagleEye, BarnFind->EagleEyeProperty, "EagleEye", 120.0f, 40.0f);
        feature(BarnFind->HelpingHand, BarnFind->HelpingHandProperty, "HelpingHand", 1.0f, 5.0f);
        BarnFind->AllUpgrades = {BarnFind->EagleEye, BarnFind->HelpingHand};
        feature(Advertising->Newspaper, Advertising->NewspaperProperty, "Newspaper", 1.0f, 3.0f);
        // TV and Internet start at 0 and Newspaper at 1, so at level 0 only the newspaper adds to
        // a sum of the three.
        feature(Advertising->TV, Advertising->TVProperty, "TV", 0.0f, 4.0f);
        feature(Advertising->Internet, Advertising->InternetProperty, "Internet", 0.0f, 8.0f);
        Advertising->AllUpgrades = {Advertising->Newspaper, Advertising->TV, Advertising->Internet};
    }

    std::shared_ptr<YardSO> Yard = std::make_shared<YardSO>();
    std::shared_ptr<MarketplaceSO> Marketplace = std::make_shared<MarketplaceSO>();
    std::shared_ptr<ParkingSO> Parking = std::make_shared<ParkingSO>();
    std::shared_ptr<PartsDepartmentSO> PartsDepartment = std::make_shared<PartsDepartmentSO>();
    std::shared_ptr<ToolRentalSO> ToolRental = std::make_shared<ToolRentalSO>();
    std::shared_ptr<ServiceAreaSO> ServiceArea = std::make_shared<ServiceAreaSO>();
    std::shared_ptr<AdvertisingSO> Advertising = std::make_shared<AdvertisingSO>();
    std::shared_ptr<BarnFindSO> BarnFind = std::make_shared<BarnFindSO>();
    std::shared_ptr<CheckoutSO> Checkout = std::make_shared<CheckoutSO>();
};

// Builds the stage context on first use: change Assets before it. `Extra` adds bindings (tests of
// views over other states).
class StageContext {
public:
    // The initialisers use _temp.Path(), which works because _temp is declared ahead of the data
    // folder and the localization; members are built in declaration order, whatever order is
    // written here.
    StageContext()
        : _dataFolder(_temp.Path() / "data")
        , _localization(_temp.Path()) {
        std::filesystem::create_directories(_temp.Path() / "Locales");
        // An empty JSON object serves as the locale file, so no texts are defined. It is written
        // before SetLocale selects en-US, and the temporary stream closes it at once.
        std::ofstream(_temp.Path() / "Locales" / "en-US.json") << "{}";
        _localization.SetPath("Locales");
        _localization.SetLocale("en-US");
        _saveConfig.StageNames = {"Stage1"};
    }
    // The container goes first because its bindings refer to the junkyard and the save state. The
    // resets do nothing when no test call ever built them.
    ~StageContext() {
        _container.reset();
        _junkyard.reset();
        _saveState.reset();
    }

    engine::di::Container& Container() {
        // A non-null container marks the context as built, so later calls return the same one and
        // changes to the asset pointers or to Extra no longer have an effect.
        if (_container == nullptr) {
            _junkyard = std::make_unique<Blueprint::Stage1::JunkyardBP>(
                Assets.BarnFind, Assets.PartsDepartment, Assets.ToolRental, Assets.ServiceArea,
                Assets.Parking, Assets.Marketplace, Assets.Yard, Assets.Checkout, Assets.Advertising);
            // Copied before the container starts, since services reach the upgrade list through
            // the bound Stage.
            Stage.Upgrades = _junkyard->AllEntities();
            _saveState =
                std::make_unique<App::Save::SaveState>(Logger, _saveConfig, _ids, _dataFolder, _clock);
            _container = std::make_unique<engine::di::Container>();
            auto& c = *_container;
            // Objects bound with FromInstance belong to this context, so tests and services work
            // on the same logger, stage and clock. The container makes the AsSingle ones itself.
            c.Bind<Quillaret::Common::IFeatureLogger>().FromInstance(Logger);
            c.Bind<Blueprint::Stage1::IUpgradeCommandsBP>().FromInstance(_commands);
            c.Bind<Blueprint::Stage1::IStageUpgradesBP>().FromInstance(Stage);
            c.Bind<Blueprint::Stage1::IJunkyardBP>().FromInstance(*_junkyard);
            c.Bind<App::Save::SaveState>().FromInstance(*_saveState);
            c.Bind<engine::text::Localization>().FromInstance(_localization);
            c.Bind<Upgrades::EntityProperty::Factory>().AsSingle();
            c.Bind<EntityUpgrade::Factory>().AsSingle();
            c.Bind<App::Upgrades::UpgradeState>().AsSingle();
            c.Bind<YardConfig>().AsSingle();
            c.Bind<MarketplaceConfig>().AsSingle();
            c.Bind<ParkingConfig>().AsSingle();
            c.Bind<PartsShopConfig>().AsSingle();
            c.Bind<ServiceAreaConfig>().AsSingle();
            c.Bind<AdvertisingConfig>().AsSingle();
            c.Bind<BarnFindConfig>().AsSingle();
            c.Bind<CheckoutConfig>().AsSingle();
            c.Bind<engine::app::FrameClock>().FromInstance(FrameClock);
            c.Bind<Entities::StatisticDataField::Factory>().AsSingle();
            c.Bind<ToolRentalConfig>().AsSingle();
            // Runs after the standard bindings and before Start, so a test can add its own in
            // time. The check matters because calling an empty std::function throws.
            if (Extra) {
                Extra(c);
            }
            c.Start();
            // The stage's start computes every upgrade once.
            for (const auto& upgrade : Registry().Upgrades()) {
                upgrade->Update();
            }
        }
        return *_container;
    }
    template <class T>
    T& Get() {
        return Container().Resolve<T>();
    }
    // Does not build the context: Container, Get or Upgrade must have been called first, because
    // _container is null until then.
    App::Upgrades::UpgradeState& Registry() { return _container->Resolve<App::Upgrades::UpgradeState>(); }
    EntityUpgrade& Upgrade(std::string_view name) {
        // Called only for its effect of building the context on first use, which Registry() on the
        // next line depends on.
        Container();
        EntityUpgrade* upgrade = Registry().Find(name);
        if (upgrade == nullptr) {
            // An unknown name throws with that name as the text, so a typing mistake in a test is
            // easy to find and no null is dereferenced.
            throw std::out_of_range(std::string(name));
        }
        return *upgrade;
    }
    // What the purchase rules do once the price is paid.
    void Buy(std::string_view name, int levels = 1) {
        // Each level is a separate purchase: the level is raised first, then the registry is told,
        // so that it works from the new level. No price or command is involved. From level 0,
        // Buy("YardCapacity", 2) takes the Capacity curve from 5 to 15. A count of 0 does nothing.
        for (int i = 0; i < levels; ++i) {
            auto& upgrade = Upgrade(name);
            upgrade.IncreaseLevel();
            Registry().UpdateUpgrade(upgrade);
        }
    }

    FeatureAssets Assets;
    QuietLogger Logger;
    TestStage Stage;
    engine::app::FrameClock FrameClock;
    // Has to be assigned before the first call that builds the container; it is called once, from
    // there.
    std::function<void(engine::di::Container&)> Extra;

private:
    tests::support::TempFolder _temp;
    engine::app::DataFolder _dataFolder;
    engine::text::Localization _localization;
    // This, the id source and the clock are passed to the save state, so they are declared before
    // it and outlive it.
    App::Save::SaveGameConfig _saveConfig;
    App::IdGenerator _ids;
    engine::time::FakeClock _clock;
    NoPurchases _commands;
    std::unique_ptr<Blueprint::Stage1::JunkyardBP> _junkyard;
    std::unique_ptr<App::Save::SaveState> _saveState;
    std::unique_ptr<engine::di::Container> _container;
};

// The eight cards as the card state holds them.
class TestCards final : public ICardState {
public:
    // Building the cards also builds the stage context if nothing has yet, so changes to its
    // Assets have to come before this object.
    explicit TestCards(StageContext& stage) {
        // The order of the names fixes the indices used by the accessors below, for example
        // ScrapMonkey at 4. Moving a name means changing its accessor too.
        for (const char* name : {"Negotiator", "Octopus", "MarketplaceManager", "NinjaHands", "ScrapMonkey",
                                 "PartsDepartmentManager", "ToolRentalManager", "FellOffTheTruck"}) {
            // Each card has one property named after it, such as "OctopusValue", which rises by 1
            // a level from 1 to 5.
            auto asset = Up(name, {Prop(std::string(name) + "Value", 1.0f, 5.0f)});
            // Made directly through the factory and kept here; these upgrades are not part of
            // Stage.Upgrades, and the Update pass in Container has already run by now.
            _upgrades.push_back(stage.Container().Resolve<EntityUpgrade::Factory>().Create(asset));
            // The card is given the upgrade object itself. Growing the vector moves only the
            // unique_ptr, so the upgrade stays at its address.
            _cards.push_back(std::make_unique<Cards::Card>(*_upgrades.back(), nullptr, _logger));
        }
    }
    const Cards::Card& NegotiatorCard() const override { return *_cards[0]; }
    const Cards::Card& OctopusCard() const override { return *_cards[1]; }
    const Cards::Card& MarketplaceManagerCard() const override { return *_cards[2]; }
    const Cards::Card& NinjaHandsCard() const override { return *_cards[3]; }
    const Cards::Card& ScrapMonkeyCard() const override { return *_cards[4]; }
    const Cards::Card& PartsDepartmentManagerCard() const override { return *_cards[5]; }
    const Cards::Card& ToolRentalManagerCard() const override { return *_cards[6]; }
    const Cards::Card& FellOffTheTruckCard() const override { return *_cards[7]; }
    // Gives tests a card they can change, where the interface returns const ones. The index
    // follows the name list, 0 to 7, and is not checked.
    Cards::Card& Card(std::size_t i) { return *_cards[i]; }

private:
    QuietLogger _logger;
    // Declared before _cards so that the cards, built on these upgrades, are destroyed first.
    std::vector<std::unique_ptr<EntityUpgrade>> _upgrades;
    std::vector<std::unique_ptr<Cards::Card>> _cards;
};

} // namespace AppData::Configs::Tests

#pragma once

// A stage context for the junkyard's entities: the real upgrade registry and feature views over
// upgrade assets made in code, the entity factories, and small stand-ins for the rule states, the
// customer lines and the command handlers. Upgrade levels are raised through the registry, so every
// entity sees a level change the way it does in play.

#include "game/composition/GameConfigInstaller.h"
#include "game/model/assets/BarnFindSO.h"
#include "game/model/assets/JunkVehiclePartSO.h"
#include "game/model/assets/JunkVehicleSO.h"
#include "game/model/assets/MarketplaceSO.h"
#include "game/model/assets/PartsDepartmentSO.h"
#include "game/model/assets/StageJunkVehicleGroupSO.h"
#include "game/model/assets/ToolRentalSO.h"
#include "game/model/assets/ToolSO.h"
#include "game/model/blueprints/IJunkyardBP.h"
#include "game/model/configs/BarnFindConfig.h"
#include "game/model/configs/MarketplaceConfig.h"
#include "game/model/configs/PartsShopConfig.h"
#include "game/model/configs/ToolRentalConfig.h"
#include "game/model/places/BarnFindAD.h"
#include "game/model/places/Cashier.h"
#include "game/model/places/Customer.h"
#include "game/model/places/IFreeParkingSpots.h"
#include "game/model/places/IPartsShopCustomers.h"
#include "game/model/places/IPartsShopStorage.h"
#include "game/model/places/ParkingSpot.h"
#include "game/model/places/Tool.h"
#include "game/model/places/ToolsStorage.h"
#include "game/model/places/UnloadingArea.h"
#include "game/model/progress/StatisticDataField.h"
#include "game/model/vehicles/ITrafficSpawnPoints.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/model/vehicles/PartsStorage.h"
#include "game/model/vehicles/TakePartByPlayerStartCommand.h"
#include "tests/game/model/upgrades/UpgradeTestSupport.h"

#include "engine/app/FrameClock.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/mediator/Mediator.h"
#include "engine/random/Random.h"
#include "engine/random/ScriptedRandom.h"
#include "engine/tween/TweenManager.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace AppData::Entities::Tests {

using AppData::Upgrades::Tests::MakeProperty;
using AppData::Upgrades::Tests::MakeUpgrade;

// Plays with a seeded source; a test that plans its draws scripts them instead.
class SwitchableRandom final : public engine::random::IRandom {
public:
    // Each kind of draw asks Active() afresh, so switching the source takes effect from the very
    // next draw, even for entities that already hold this object.
    int Range(int a, int b) override { return Active().Range(a, b); }
    float Range(float a, float b) override { return Active().Range(a, b); }
    float Value() override { return Active().Value(); }
    std::size_t Index(std::size_t count) override { return Active().Index(count); }

    // Switches to scripted draws and stays switched until Unscript(). Repeated calls hand back the
    // same script with whatever is still queued in it.
    engine::random::ScriptedRandom& Script() {
        _scripted = true;
        return _script;
    }
    // Leaves the script's queue as it is; the seeded source goes on from where it stopped and is
    // not reseeded.
    void Unscript() { _scripted = false; }

private:
    engine::random::IRandom& Active() {
        if (_scripted) {
            return _script;
        }
        return _seeded;
    }
    // The fixed seed gives unscripted tests the same sequence on each run, so a failure can be
    // repeated.
    engine::random::Random _seeded{7};
    engine::random::ScriptedRandom _script;
    bool _scripted = false;
};

// A queue whose slots lie one unit apart along x.
class FakeLine final : public ICustomerLine {
public:
    explicit FakeLine(engine::core::Transform& at)
        : At(&at) {}
    // Every fake line answers 0, so tests tell lines apart by At or by their place in the
    // factory's Made list, not by Id.
    std::int64_t Id() const override { return 0; }
    // Entering twice is harmless: a known id gets its old place back and the line does not grow. A
    // new id takes the slot numbered by the current count, so the first customer stands at x = 0
    // and the second at x = 1.
    glm::vec3 EnterCustomerLine(std::int64_t id) override {
        const auto* existing = _positions.Find(id);
        if (existing != nullptr) {
            return existing->WorldPosition;
        }
        // Taken before Add, while the count still equals the index of the free slot.
        const glm::vec3 position(static_cast<float>(_positions.Count()), 0.0f, 0.0f);
        _positions.Add(id, CustomerLinePosition(_positions.Count(), position));
        // Set after Add, so the end marks the next free slot: with one customer at x = 0 it lies
        // at x = 1.
        _end.Set(glm::vec3(static_cast<float>(_positions.Count()), 0.0f, 0.0f));
        return position;
    }
    void ExitCustomerLine(std::int64_t id) override { _positions.Remove(id); }
    bool IsCustomerWaitingInLineById(std::int64_t id) const override { return _positions.ContainsKey(id); }
    int CustomerLineLength() const override { return _positions.Count(); }
    float SpeedSeconds() const override { return 3.0f; }
    const CustomerLinePositions& LinePositions() const override { return _positions; }
    const engine::rx::IReadOnlyReactiveProperty<glm::vec3>& WorldPositionEndOfLine() const override {
        return _end;
    }

    // The transform passed to Create, kept so a test can check where the line was placed. It is
    // not owned and must outlive its use here.
    engine::core::Transform* At;

private:
    CustomerLinePositions _positions;
    // An empty line ends at the origin, which is also where the first customer will stand.
    engine::rx::ReactiveProperty<glm::vec3> _end{glm::vec3(0.0f)};
};

// One template serves both line factory interfaces; it needs only that TInterface declares this
// Create signature. Binding two instances keeps circle and straight lines in separate Made lists.
template <class TInterface>
class FakeLineFactory final : public TInterface {
public:
    std::unique_ptr<ICustomerLine> Create(engine::core::Transform& at) override {
        auto line = std::make_unique<FakeLine>(at);
        // Ownership goes to the caller while Made keeps a plain pointer, so an entry may be read
        // only as long as the entity holding that line is alive.
        Made.push_back(line.get());
        return line;
    }
    std::vector<FakeLine*> Made;
};

// Points is public and returned by reference, so a test can move or clear the spawn points even
// after the container is built.
class FakeTraffic final : public ITrafficSpawnPoints {
public:
    const std::vector<glm::vec3>& SpawnPoints() const override { return Points; }
    std::vector<glm::vec3> Points{{10.0f, 0.0f, 0.0f}, {20.0f, 0.0f, 0.0f}};
};

// The two answers are independent, so a test can fill the yard and leave the parts shop free, or
// the reverse.
class FakeYard final : public IFreeParkingSpots {
public:
    bool HasFreeParkingSpots() const override { return FreeSpots; }
    bool HasPartsShopFreeParkingSpots() const override { return PartsShopFreeSpots; }
    bool FreeSpots = true;
    bool PartsShopFreeSpots = true;
};

// The count is a plain number that a test sets; no customer entity has to exist for it.
class FakeCustomers final : public IPartsShopCustomers {
public:
    int PartsShopCustomerCount() const override { return Shoppers; }
    int Shoppers = 0;
};

// Wraps the container's single PartsStorage, so code that goes through the interface sees the same
// stock as code that resolves the storage directly.
class FakePartsShop final : public IPartsShopStorage {
public:
    using Inject = engine::di::Inject<PartsStorage&>;
    explicit FakePartsShop(PartsStorage& storage)
        : Storage(storage) {}
    const PartsStorage& PartStorage() const override { return Storage; }
    PartsStorage& Storage;
};

// Stands in for a command's handler and keeps only the number of calls, not the commands
// themselves.
template <class TCommand>
class RecordingHandler final : public engine::mediator::IRequestHandler<TCommand> {
public:
    bool Handle(const TCommand&) override {
        // Counted before the reply, so a refused command still shows that it was sent.
        ++Calls;
        return Reply;
    }
    int Calls = 0;
    // Set to false to make the handler refuse the command and test what the sender does then.
    bool Reply = true;
};

// Every upgrade property runs linearly from `start` at level 0 to `end` at level 4.
inline std::shared_ptr<UpgradeSO> UpgradeWith(const std::string& name, const std::string& property,
                                              float start, float end, UpgradePropertyRef* made = nullptr) {
    // The maximum level of 4 has to match the level at which the properties reach their end value.
    auto upgrade = MakeUpgrade(name, 4);
    auto prop = MakeProperty(property, DisplayValueFormat::Number, start, end);
    upgrade->Properties.push_back(prop);
    // Hands out the same object that went into Properties. An asset's property field and its
    // upgrade therefore share one instance rather than two that merely look alike.
    if (made != nullptr) {
        *made = prop;
    }
    return upgrade;
}

// Holds the assets in public fields, so EntityStage can fill them directly while entities read
// them through the interface's getters.
class TestJunkyard final : public Blueprint::Stage1::IJunkyardBP {
public:
// Each use writes a getter, a setter and the field behind them, its name made from an underscore
// and Name: AdvertisingUpgradeBP is stored in _AdvertisingUpgradeBP. Assets that EntityStage does
// not fill stay null.
#define JUNKYARD_TEST_ASSET(Type, Name)                                                                      \
    const std::shared_ptr<Type>& Name() const override {                                                     \
        return _##Name;                                                                                      \
    }                                                                                                        \
    void Set##Name(std::shared_ptr<Type> value) override {                                                   \
        _##Name = std::move(value);                                                                          \
    }                                                                                                        \
    std::shared_ptr<Type> _##Name;
    JUNKYARD_TEST_ASSET(AdvertisingSO, AdvertisingUpgradeBP)
    JUNKYARD_TEST_ASSET(BarnFindSO, BarnFindUpgradeBP)
    JUNKYARD_TEST_ASSET(CheckoutSO, CheckoutUpgradeBP)
    JUNKYARD_TEST_ASSET(MarketplaceSO, MarketplaceUpgradeBP)
    JUNKYARD_TEST_ASSET(ParkingSO, ParkingUpgradeBP)
    JUNKYARD_TEST_ASSET(PartsDepartmentSO, PartsDepartmentUpgradeBP)
    JUNKYARD_TEST_ASSET(ServiceAreaSO, ServiceAreaUpgradeBP)
    JUNKYARD_TEST_ASSET(ToolRentalSO, ToolRentalUpgradeBP)
    JUNKYARD_TEST_ASSET(YardSO, YardUpgradeBP)
#undef JUNKYARD_TEST_ASSET
    const UpgradeList& AllEntities() const override {
        return _all;
    }
    void SetAllEntities(UpgradeList value) override {
        _all = std::move(value);
    }
    UpgradeList _all;
};

// The value runs up to valueEnd with the part's condition. In the vehicle tests an Excellent hood
// with an end of 100 is worth 60, and a Good door with an end of 50 is worth 20.
inline std::shared_ptr<JunkVehiclePartSO> PartKind(std::string name, float valueEnd, float scrapValue) {
    auto part = std::make_shared<JunkVehiclePartSO>();
    // The argument is moved from here, so the lines below build on part->Name; reading name again
    // would give an unspecified string.
    part->Name = std::move(name);
    part->Icon = "Icons/" + part->Name;
    part->SpriteName = "Sprites." + part->Name;
    part->ValueStart = 1.0f;
    part->ValueEnd = valueEnd;
    part->ScrapValue = scrapValue;
    return part;
}

// getenv returns null when the variable is unset. The path then starts at the working directory,
// so the tests have to be started from the source root.
inline std::filesystem::path FixtureRoot() {
    const char* source = std::getenv("JUNKYARD_SOURCE_DIR");
    return std::filesystem::path(source != nullptr ? source : ".") / "tests" / "fixtures" / "model" /
           "vehicles";
}

// The stage: feature assets with the upgrades the entities read, the vehicle blueprints ("Sedan" with a
// hood, a front door and a battery) and the entity factories.
class EntityStage {
public:
    EntityStage()
        : _localization(FixtureRoot()) {
        _localization.SetPath("Locales");
        _localization.SetLocale("en-US");

        // The assignment stores the asset in the junkyard and yields the stored pointer, so the
        // reference stays valid for as long as the junkyard keeps that asset.
        auto& marketplace = *(Junkyard._MarketplaceUpgradeBP = std::make_shared<MarketplaceSO>());
        marketplace.Bargain =
            UpgradeWith("Bargain", "BargainValue", 0.0f, 1.0f, &marketplace.BargainProperty);
        marketplace.Computer =
            UpgradeWith("Computer", "ComputerValue", 0.0f, 1.0f, &marketplace.ComputerProperty);
        marketplace.Condition =
            UpgradeWith("Condition", "ConditionValue", 0.0f, 1.0f, &marketplace.ConditionProperty);
        // Starts at 1 rather than 0 and gains 1 per level, so level 2 gives 3.
        marketplace.Monitor =
            UpgradeWith("Monitor", "MonitorValue", 1.0f, 5.0f, &marketplace.MonitorProperty);
        marketplace.Quality =
            UpgradeWith("Quality", "QualityValue", 0.0f, 1.0f, &marketplace.QualityProperty);
        marketplace.AllUpgrades = {marketplace.Bargain, marketplace.Computer, marketplace.Condition,
                                   marketplace.Monitor, marketplace.Quality};

        auto& barnFind = *(Junkyard._BarnFindUpgradeBP = std::make_shared<BarnFindSO>());
        // A falling range: each level takes 15 off, so level 1 gives 105 and level 4 gives 60.
        barnFind.EagleEye = UpgradeWith("EagleEye", "Interval", 120.0f, 60.0f, &barnFind.EagleEyeProperty);
        barnFind.HelpingHand = UpgradeWith("HelpingHand", "Speed", 0.0f, 2.0f, &barnFind.HelpingHandProperty);
        barnFind.AllUpgrades = {barnFind.EagleEye, barnFind.HelpingHand};

        auto& department = *(Junkyard._PartsDepartmentUpgradeBP = std::make_shared<PartsDepartmentSO>());
        department.PartsDepartment = UpgradeWith("PartsDepartment", "Open", 0.0f, 1.0f);
        department.Storage =
            UpgradeWith("PartsStorage", "Capacity", 32.0f, 64.0f, &department.StorageCapacity);
        // One upgrade carries both properties, so a single level change moves speed and bartering
        // together: level 2 gives 1.25 and 0.2.
        auto cashier = MakeUpgrade("PartsCashier1", 4);
        department.CashierSpeed = MakeProperty("CashierSpeed", DisplayValueFormat::Number, 1.0f, 1.5f);
        department.CashierBartering =
            MakeProperty("CashierBartering", DisplayValueFormat::Number, 0.0f, 0.4f);
        cashier->Properties = {department.CashierSpeed, department.CashierBartering};
        department.Cashiers = {cashier};
        department.Containers = {{1, 1}, {2, 3}};
        department.AllUpgrades = {department.PartsDepartment, department.Storage, cashier};

        auto& rental = *(Junkyard._ToolRentalUpgradeBP = std::make_shared<ToolRentalSO>());
        rental.ToolRental = UpgradeWith("ToolRental", "Open", 0.0f, 1.0f);
        rental.Durability =
            UpgradeWith("ToolDurability", "Durability", 0.5f, 1.0f, &rental.DurabilityProperty);
        // Falls as the level rises, from 1.0 to 0.75 at level 2 and 0.5 at level 4.
        rental.PartRemovalSpeed =
            UpgradeWith("ToolSpeed", "RemovalSpeed", 1.0f, 0.5f, &rental.PartRemovalSpeedProperty);
        rental.Quality = UpgradeWith("ToolQuality", "Quality", 1.0f, 2.0f, &rental.QualityProperty);
        rental.Storage = UpgradeWith("ToolStorage", "Capacity", 8.0f, 16.0f, &rental.StorageProperty);
        rental.Containers = {{1, 1}};
        rental.WornOutToolHealth = 0.2f;
        rental.AllUpgrades = {rental.ToolRental, rental.Durability, rental.PartRemovalSpeed, rental.Quality,
                              rental.Storage};

        for (const auto* list : {&marketplace.AllUpgrades, &barnFind.AllUpgrades, &department.AllUpgrades,
                                 &rental.AllUpgrades}) {
            // Puts the assets' upgrades into the list of the upgrade context. An upgrade left out
            // of its asset's AllUpgrades would not get here. Names must stay distinct across the
            // four assets, because RaiseLevel finds an upgrade by name alone.
            Upgrades.Stage.Upgrades.insert(Upgrades.Stage.Upgrades.end(), list->begin(), list->end());
        }
        // Copies the list but shares the upgrade objects, so the junkyard and the upgrade context
        // refer to the same assets.
        Junkyard._all = Upgrades.Stage.Upgrades;

        Hood = PartKind("Hood", 100.0f, 5.0f);
        Door = PartKind("Door1", 50.0f, 2.0f);
        Battery = PartKind("Battery", 30.0f, 1.0f);
        Sedan = std::make_shared<JunkVehicleSO>();
        Sedan->Name = "Sedan";
        // Above the 180 that the three parts' end values add up to. The vehicle tests divide by
        // it: parts worth 98 give a condition of 0.49 before the error range is taken off.
        Sedan->MaxPrice = 200.0f;
        Sedan->YearStart = 1970;
        Sedan->YearEnd = 1980;
        // The order matters to scripted tests, since condition draws are used up part by part in
        // this order.
        Sedan->Parts = {Hood, Door, Battery};
        Group.JunkVehicles = {Sedan};

        // The condition a part gets when its draw misses the configured chances; tests may change
        // it before the container is built.
        Settings.DefaultPartCondition = ItemConditionType::Good;
    }

    // The container refers to members of this object, so it goes first, whatever order the members
    // are declared in.
    ~EntityStage() { _stage.reset(); }

    // Builds the context on first use; change the assets, settings and stand-ins before it.
    engine::di::Container& Container() {
        // Later calls skip the whole block, so the bindings are made once and each Get() works on
        // the same singletons.
        if (_stage == nullptr) {
            // Built on top of the upgrade context's container, which supplies what is not bound
            // below.
            _stage = std::make_unique<engine::di::Container>(Upgrades.Container());
            auto& c = *_stage;
            c.Bind<engine::text::Localization>().FromInstance(_localization);
            c.Bind<Blueprint::Stage1::IJunkyardBP>().FromInstance(Junkyard);
            c.Bind<App::IIdGenerator<std::int64_t>>().FromInstance(Ids);
            c.Bind<engine::random::IRandom>().FromInstance(Random);
            c.Bind<engine::mediator::Mediator>().FromInstance(Mediator);
            c.Bind<engine::tween::TweenManager>().FromInstance(Tweens);
            c.Bind<engine::app::FrameClock>().FromInstance(Clock);
            c.Bind<ITrafficSpawnPoints>().FromInstance(Traffic);
            c.Bind<IFreeParkingSpots>().FromInstance(Yard);
            c.Bind<IPartsShopCustomers>().FromInstance(Customers);
            c.Bind<ICircleCustomerLineFactory>().FromInstance(CircleLines);
            c.Bind<IStraightCustomerLineFactory>().FromInstance(StraightLines);
            c.Bind<App::PartSettings>().FromInstance(Settings);
            c.Bind<StageJunkVehicleGroupSO>().FromInstance(Group);
            c.Bind<StatisticDataField::Factory>().AsSingle();
            c.Bind<Configs::MarketplaceConfig>().AsSingle();
            c.Bind<Configs::BarnFindConfig>().AsSingle();
            c.Bind<Configs::PartsShopConfig>().AsSingle();
            c.Bind<Configs::ToolRentalConfig>().AsSingle();
            c.Bind<VehiclePart::Factory>().AsSingle();
            c.Bind<JunkVehicle::Factory>().AsSingle();
            c.Bind<BarnFindJunkVehicle::Factory>().AsSingle();
            c.Bind<PartsStorage>().AsSingle();
            // The fake takes the PartsStorage bound just above as its constructor argument.
            c.Bind<IPartsShopStorage>().To<FakePartsShop>().AsSingle();
            c.Bind<ToolsStorage>().AsSingle();
            c.Bind<Tool::Factory>().AsSingle();
            c.Bind<Cashier::Factory>().AsSingle();
            c.Bind<CustomerVehicle::Factory>().AsSingle();
            c.Bind<Customer::Factory>().AsSingle();
            c.Bind<ParkingSpot::Factory>().AsSingle();
            c.Bind<UnloadingArea::Factory>().AsSingle();
            c.Bind<BarnFindAD::Factory>().AsSingle();
            // Comes after the last binding, so starting the container finds the full set.
            c.Start();
        }
        return *_stage;
    }
    template <class T>
    T& Get() {
        // The first call builds the container, which fixes the point up to which a test can still
        // prepare assets.
        return Container().Resolve<T>();
    }

    // Raises the upgrade through the registry, as a completed purchase does.
    void RaiseLevel(std::string_view upgradeName, int levels = 1) {
        auto& registry = Upgrades.Registry();
        auto& upgrade = Upgrades.Upgrade(upgradeName);
        for (int i = 0; i < levels; ++i) {
            upgrade.IncreaseLevel();
        }
        // Reported once after all steps, so a raise by 4 is a single update in the registry rather
        // than four.
        registry.UpdateUpgrade(upgrade);
    }

    // The scene owns the object, so the returned reference is good only while the scene keeps it.
    engine::core::Transform& NewTransform(const std::string& name) {
        return Scene.CreateObject(name).GetTransform();
    }

    // Declared first and therefore destroyed last; the stage's container is built on the one in
    // here.
    AppData::Upgrades::Tests::UpgradeContext Upgrades;
    TestJunkyard Junkyard;
    App::IdGenerator Ids;
    SwitchableRandom Random;
    engine::mediator::Mediator Mediator;
    engine::tween::TweenManager Tweens;
    engine::app::FrameClock Clock;
    engine::core::Scene Scene{"Stage"};
    FakeTraffic Traffic;
    FakeYard Yard;
    FakeCustomers Customers;
    FakeLineFactory<ICircleCustomerLineFactory> CircleLines;
    FakeLineFactory<IStraightCustomerLineFactory> StraightLines;
    App::PartSettings Settings;
    StageJunkVehicleGroupSO Group;
    std::shared_ptr<JunkVehiclePartSO> Hood;
    std::shared_ptr<JunkVehiclePartSO> Door;
    std::shared_ptr<JunkVehiclePartSO> Battery;
    std::shared_ptr<JunkVehicleSO> Sedan;

private:
    engine::text::Localization _localization;
    // Null until Container() is first called.
    std::unique_ptr<engine::di::Container> _stage;
};

} // namespace AppData::Entities::Tests

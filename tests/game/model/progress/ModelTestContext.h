#pragma once

// A stage context as the game builds it for the model's entities: the real upgrade registry, save
// tree, localisation and clocks over a temporary data folder. Bind more in Container() before Start().

#include "game/model/assets/JunkVehiclePartSO.h"
#include "game/model/assets/JunkVehicleSO.h"
#include "game/model/assets/MissionSO.h"
#include "game/model/assets/ToolSO.h"
#include "game/model/blueprints/IStageBP.h"
#include "game/model/upgrades/EntityProperty.h"
#include "game/model/upgrades/EntityUpgrade.h"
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

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace AppData::Entities::Tests {

// Keeps each message in call order behind a letter for its level, so an error "x" is stored as "E
// x". Tests compare these lines exactly, so changing the prefix changes what they must expect.
class RecordingLogger final : public Quillaret::Common::IFeatureLogger {
public:
    void Trace(std::string_view message) override { Lines.push_back("T " + std::string(message)); }
    void Info(std::string_view message) override { Lines.push_back("I " + std::string(message)); }
    void Warning(std::string_view message) override { Lines.push_back("W " + std::string(message)); }
    void Error(std::string_view message) override { Lines.push_back("E " + std::string(message)); }
    // Ignored, so the recorded lines carry no feature name.
    void SetFeatureName(std::string) override {}
    std::vector<std::string> Lines;
};

// Purchases are not under test here: every operation refuses.
class RefusingUpgradeCommands final : public Blueprint::Stage1::IUpgradeCommandsBP {
public:
    using U = AppData::Upgrades::EntityUpgrade;
    // False is the answer to each command, and the upgrade passed in is left untouched.
    bool GenericUpgradeCommand(U&) override { return false; }
    bool CardUpgradeCommand(U&) override { return false; }
    bool UpgradeCashier(U&) override { return false; }
    bool UpgradeParkingLot(U&) override { return false; }
    bool UpgradeYardCommand(U&) override { return false; }
    bool UpgradeToolRental(U&) override { return false; }
    bool UpgradeToolRentalCashRegisterCommand(U&) override { return false; }
    bool UpgradeServiceArea(U&) override { return false; }
    bool UpgradeTowTruck(U&) override { return false; }
    bool UpgradeForklift(U&) override { return false; }
    bool PartsDepartmentUpgrade(U&) override { return false; }
    bool PartsDepartmentCashierUpgrade(U&) override { return false; }
};

// The stage facade with the stage's upgrades and a save record; the rest is empty.
class TestStageBP final : public Blueprint::Stage1::IStageBP {
public:
    // Ordinary vehicles and barn finds share one list, which stays empty because nothing here adds
    // to it.
    const Blueprint::Stage1::JunkVehicleList& JunkVehicles() const override { return _vehicles; }
    const Blueprint::Stage1::JunkVehicleList& BarnFinds() const override { return _vehicles; }
    const std::vector<AppData::MissionSO>& Missions() const override { return _missions; }
    // Hands out the public list itself, so upgrades a test puts there are seen by later calls.
    const AppData::UpgradeList& AllEntities() const override { return Upgrades; }
    const Blueprint::Stage1::ToolList& BestToolsBP() const override { return _tools; }
    // The tool setters drop their argument, so the tool getters keep returning the same empty
    // list.
    void SetBestToolsBP(Blueprint::Stage1::ToolList) override {}
    const Blueprint::Stage1::ToolList& BetterToolsBP() const override { return _tools; }
    void SetBetterToolsBP(Blueprint::Stage1::ToolList) override {}
    // Empty even when a test has cards: those are supplied through a separate ICardUpgrades
    // binding.
    const AppData::UpgradeList& Cards() const override { return _cards; }
    const Blueprint::Stage1::ToolList& GoodToolsBP() const override { return _tools; }
    void SetGoodToolsBP(Blueprint::Stage1::ToolList) override {}
    const Blueprint::Stage1::ToolList& AllTools() const override { return _tools; }
    void SetAllTools(Blueprint::Stage1::ToolList) override {}
    // The return type is a reference, so there is no empty value to give back. Throwing makes a
    // test that reaches for the junkyard fail with a clear message.
    Blueprint::Stage1::IJunkyardBP& JunkyardBP() const override {
        throw std::logic_error("no junkyard facade in this test stage");
    }
    float StageProgress(int) const override { return 0.0f; }
    const std::vector<std::string>& JunkVehicleNames() const override { return _names; }
    const std::vector<std::string>& BarnFindVehicleNames() const override { return _names; }
    const Blueprint::Stage1::PartsByName& AllParts() const override { return _parts; }
    // Gives out the record by reference, so code writing through it changes what the test sees in
    // Record. The setter below copies into the same object, which keeps references handed out
    // earlier valid.
    App::Save::StageSD& StageSaveData() override { return Record; }
    void SetStageSaveData(App::Save::StageSD& value) override { Record = value; }

    AppData::UpgradeList Upgrades;
    App::Save::StageSD Record;

private:
    Blueprint::Stage1::JunkVehicleList _vehicles;
    std::vector<AppData::MissionSO> _missions;
    Blueprint::Stage1::ToolList _tools;
    AppData::UpgradeList _cards;
    std::vector<std::string> _names;
    Blueprint::Stage1::PartsByName _parts;
};

// Builds a linear upgrade with fixed start and end values, so a test chooses just the name, the
// number of levels and any properties. The name is also the key by which goals find the upgrade.
inline std::shared_ptr<AppData::UpgradeSO>
MakeUpgrade(std::string name, std::int32_t levels,
            std::vector<std::shared_ptr<const AppData::UpgradePropertySO>> properties = {}) {
    auto upgrade = std::make_shared<AppData::UpgradeSO>();
    upgrade->Name = std::move(name);
    upgrade->Category = AppData::UpgradeCategoryType::ServiceArea;
    // Names one of the commands that RefusingUpgradeCommands turns down.
    upgrade->UpgradeCommand = "GenericUpgradeCommand";
    upgrade->Levels = levels;
    upgrade->StartValue = 100.0f;
    upgrade->EndValue = 1000.0f;
    upgrade->Curve = AppData::UpgradeCurveType::Linear;
    upgrade->Properties = std::move(properties);
    return upgrade;
}

// A property worth `value` at every level.
inline std::shared_ptr<AppData::UpgradePropertySO> ConstantProperty(std::string name, float value) {
    auto property = std::make_shared<AppData::UpgradePropertySO>();
    property->Name = std::move(name);
    // Copied from the stored name because the parameter was moved from on the line before.
    property->DisplayName = property->Name;
    // Equal ends make the linear curve flat, which is what keeps the value the same at each level.
    property->StartValue = value;
    property->EndValue = value;
    property->Curve = AppData::UpgradeCurveType::Linear;
    property->Levels = 4;
    // An empty list rather than a null pointer; the linear curve chosen above has no need of
    // custom entries.
    property->CustomCurve = std::make_shared<std::vector<std::int32_t>>();
    return property;
}

// Member order matters here: later members are built from earlier ones and destroyed before them.
class ModelTestContext {
public:
    ModelTestContext()
        : _dataFolder(_folder.Path() / "data")
        , Localization("tests/fixtures/model/progress") {
        Localization.SetPath("Locales");
        Localization.SetLocale("en-US");
        // The stage names have to be in place before the save state is built from this
        // configuration on the next line.
        _saveConfig.StageNames = {"Stage1"};
        Save = std::make_unique<App::Save::SaveState>(Logger, _saveConfig, Ids, _dataFolder, Clock);
    }
    // The container goes first, while the instances bound into it still exist.
    ~ModelTestContext() { _container.reset(); }

    // The context before Start(): the registry and the upgrade factories are bound.
    engine::di::Container& Unstarted() {
        // The bindings are added once; later calls return the same container, even after it has
        // started. New bindings belong before the first Container() or Resolve().
        if (_container == nullptr) {
            _container = std::make_unique<engine::di::Container>();
            auto& c = *_container;
            c.Bind<Quillaret::Common::IFeatureLogger>().FromInstance(Logger);
            c.Bind<App::IIdGenerator<std::int64_t>>().FromInstance(Ids);
            c.Bind<Blueprint::Stage1::IUpgradeCommandsBP>().FromInstance(Commands);
            // One object answers for both interfaces, so the stage and its upgrades come from the
            // same data.
            c.Bind<Blueprint::Stage1::IStageBP, Blueprint::Stage1::IStageUpgradesBP>().FromInstance(Stage);
            c.Bind<App::Save::SaveState>().FromInstance(*Save);
            c.Bind<engine::text::Localization>().FromInstance(Localization);
            c.Bind<engine::app::FrameClock>().FromInstance(Frames);
            // From here on the container makes the objects itself, one shared instance of each,
            // unlike the instances above that belong to this context.
            c.Bind<AppData::Upgrades::EntityProperty::Factory>().AsSingle();
            c.Bind<AppData::Upgrades::EntityUpgrade::Factory>().AsSingle();
            c.Bind<App::Upgrades::UpgradeState>().AsSingle();
        }
        return *_container;
    }
    engine::di::Container& Container() {
        auto& c = Unstarted();
        // Starting is put off until something is needed, and the check keeps repeated calls from
        // starting it twice.
        if (!c.IsStarted())
            c.Start();
        return c;
    }
    template <class T>
    T& Resolve() {
        // Has the side effect of starting the container. The reference belongs to the container
        // and must not outlive this context.
        return Container().Resolve<T>();
    }
    App::Upgrades::UpgradeState& Registry() { return Resolve<App::Upgrades::UpgradeState>(); }

    // Advances the real time since start to `seconds`.
    void SetRealTime(double seconds) { Frames.Advance(seconds); }

    // Declared first so that it is removed last, after the save state and the container that work
    // with the data folder inside it.
    tests::support::TempFolder _folder;
    RecordingLogger Logger;
    engine::time::FakeClock Clock;
    App::IdGenerator Ids;
    RefusingUpgradeCommands Commands;
    TestStageBP Stage;
    // SetRealTime() moves this clock alone; the fake Clock above keeps its time.
    engine::app::FrameClock Frames;

private:
    // Built from the temporary folder's path, so it has to stay below _folder.
    engine::app::DataFolder _dataFolder;
    App::Save::SaveGameConfig _saveConfig;

public:
    // Held by pointer because it is created in the constructor body, once the configuration has
    // been filled.
    std::unique_ptr<App::Save::SaveState> Save;
    engine::text::Localization Localization;

private:
    // Kept as the last member, in line with the destructor that releases it first.
    std::unique_ptr<engine::di::Container> _container;
};

} // namespace AppData::Entities::Tests

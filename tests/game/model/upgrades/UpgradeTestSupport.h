/*
 * Gives the upgrade tests their asset builders, file helpers, recording and mocked services, and
 * one context that ties them together. A test fills the context's stage, saved cards and rules,
 * then asks for the container, the registry or a single upgrade. The first such request creates
 * the save state and binds the services, and later ones reuse them. The stage and the logger are
 * bound by reference, so a test can go on changing or reading them afterwards.
 */
#pragma once

// A stage context as the game builds it for upgrades: the real registry, factories, save tree and
// localisation, over a temporary data folder; the purchase operations are a mock.

#include "game/model/upgrades/Card.h"
#include "game/model/upgrades/EntityProperty.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/IStageUpgradesBP.h"
#include "game/model/upgrades/IUpgradeCommandsBP.h"
#include "game/model/upgrades/UpgradeDependencySO.h"
#include "game/model/upgrades/UpgradePropertySO.h"
#include "game/model/upgrades/UpgradeSO.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/records/SaveGameConfig.h"
#include "game/records/SaveState.h"
#include "game/records/StageSD.h"
#include "game/shared/IFeatureLogger.h"
#include "game/shared/IdGenerator.h"

#include "engine/app/DataFolder.h"
#include "engine/di/Container.h"
#include "engine/text/Localization.h"
#include "engine/time/FakeClock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace AppData::Upgrades::Tests {

// Keeps messages in the order they arrive, each behind a letter for its level. The feature name is
// ignored, so a prefix such as "EntityUpgrade:" in an expected line is part of the message itself.
class RecordingLogger final : public Quillaret::Common::IFeatureLogger {
public:
    void Trace(std::string_view message) override { Lines.push_back("T " + std::string(message)); }
    void Info(std::string_view message) override { Lines.push_back("I " + std::string(message)); }
    void Warning(std::string_view message) override { Lines.push_back("W " + std::string(message)); }
    void Error(std::string_view message) override { Lines.push_back("E " + std::string(message)); }
    void SetFeatureName(std::string) override {}
    std::vector<std::string> Lines;
};

// If the interface gains another pure virtual operation, it must be mocked here too, or the
// context no longer compiles. An operation without an expectation returns false, the gmock
// default, which a caller sees as a refused purchase.
class MockUpgradeCommands : public Blueprint::Stage1::IUpgradeCommandsBP {
public:
    MOCK_METHOD(bool, GenericUpgradeCommand, (EntityUpgrade&), (override));
    MOCK_METHOD(bool, CardUpgradeCommand, (EntityUpgrade&), (override));
    MOCK_METHOD(bool, UpgradeCashier, (EntityUpgrade&), (override));
    MOCK_METHOD(bool, UpgradeParkingLot, (EntityUpgrade&), (override));
    MOCK_METHOD(bool, UpgradeYardCommand, (EntityUpgrade&), (override));
    MOCK_METHOD(bool, UpgradeToolRental, (EntityUpgrade&), (override));
    MOCK_METHOD(bool, UpgradeToolRentalCashRegisterCommand, (EntityUpgrade&), (override));
    MOCK_METHOD(bool, UpgradeServiceArea, (EntityUpgrade&), (override));
    MOCK_METHOD(bool, UpgradeTowTruck, (EntityUpgrade&), (override));
    MOCK_METHOD(bool, UpgradeForklift, (EntityUpgrade&), (override));
    MOCK_METHOD(bool, PartsDepartmentUpgrade, (EntityUpgrade&), (override));
    MOCK_METHOD(bool, PartsDepartmentCashierUpgrade, (EntityUpgrade&), (override));
};

class TestStage final : public Blueprint::Stage1::IStageUpgradesBP {
public:
    // Both accessors return references to the public fields, so a level that a test puts into
    // Record later is seen by the next upgrade made.
    const std::vector<std::shared_ptr<UpgradeSO>>& AllEntities() const override { return Upgrades; }
    App::Save::StageSD& StageSaveData() override { return Record; }
    std::vector<std::shared_ptr<UpgradeSO>> Upgrades;
    App::Save::StageSD Record;
};

inline std::filesystem::path TestFolder(const std::string& kind) {
    // This is null outside a running test, so the function, and with it an UpgradeContext, cannot
    // be used from a global object.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps test processes that run side by side apart. Within one test the kind is
    // the only difference: a second call with the same kind empties the folder of the first.
    std::string name = "junkyard-upgrades-" + kind + "-" + std::to_string(::getpid()) + "-" +
                       info->test_suite_name() + "-" + info->name();
    // Names of parameterised tests contain slashes, which would otherwise turn into nested
    // folders.
    for (char& c : name) {
        if (c == '/') {
            c = '_';
        }
    }
    auto path = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, so the file is flushed and closed by the end of this statement
    // and can be read as soon as the function returns. Binary mode keeps line ends as written.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

inline std::shared_ptr<UpgradePropertySO> MakeProperty(std::string name, DisplayValueFormat format,
                                                       float start, float end,
                                                       UpgradeCurveType curve = UpgradeCurveType::Linear,
                                                       std::vector<std::int32_t> custom = {}) {
    auto property = std::make_shared<UpgradePropertySO>();
    property->Name = std::move(name);
    // The display name is the same for all names, which is why expected texts and messages say
    // Speed.
    property->DisplayName = "Speed";
    property->Format = format;
    property->StartValue = start;
    property->EndValue = end;
    property->Curve = curve;
    // A custom list has one entry per level plus one for level 0, so five entries mean 4 levels.
    // The size must be read before the list is moved away below; afterwards it would be empty.
    property->Levels = custom.empty() ? 4 : static_cast<std::int32_t>(custom.size()) - 1;
    property->CustomCurve = std::make_shared<std::vector<std::int32_t>>(std::move(custom));
    return property;
}

// The start and end values are the price range, not a property's. The asset has no properties and
// no rules until the test adds them.
inline std::shared_ptr<UpgradeSO> MakeUpgrade(std::string name, std::int32_t levels, float start = 100.0f,
                                              float end = 1000.0f,
                                              UpgradeCurveType curve = UpgradeCurveType::Linear,
                                              UpgradeCategoryType category = UpgradeCategoryType::Yard) {
    auto upgrade = std::make_shared<UpgradeSO>();
    upgrade->Name = std::move(name);
    upgrade->Category = category;
    upgrade->UpgradeCommand = "GenericUpgradeCommand";
    upgrade->Levels = levels;
    upgrade->StartValue = start;
    upgrade->EndValue = end;
    upgrade->Curve = curve;
    return upgrade;
}

// Owns the rules made with Require, as the asset database would.
class UpgradeContext {
public:
    UpgradeContext()
        : _root(TestFolder("ctx"))
        , _dataFolder(_root / "data")
        , _localization(_root) {
        // These are the only texts the tests can find. An upgrade without an entry here shows its
        // key, which one test relies on.
        WriteFile(
            _root / "Locales" / "en-US.json",
            R"({"Upgrades.Yard.Fence.Name": "Fence", "Upgrades.Yard.Fence.Description": "A taller fence",
                      "Upgrades.Yard.Gate.Name": "Gate", "Cards.Octopus.Name": "Octopus"})");
        _localization.SetPath("Locales");
        _localization.SetLocale("en-US");
        _saveConfig.StageNames = {"Stage1"};
    }
    ~UpgradeContext() {
        // The container goes first because it refers to the save state, and the folder last, once
        // nothing that was built on it is left. The error_code overload keeps a failed removal
        // from throwing here.
        _container.reset();
        _saveState.reset();
        std::error_code error;
        std::filesystem::remove_all(_root, error);
    }

    std::shared_ptr<UpgradeDependencySO> Require(const std::shared_ptr<UpgradeSO>& parent,
                                                 std::int32_t parentLevel,
                                                 std::vector<std::shared_ptr<UpgradeSO>> dependents,
                                                 std::int32_t dependentLevel) {
        auto rule = std::make_shared<UpgradeDependencySO>();
        rule->DependencyUpgrade = parent;
        rule->DependencyLevel = parentLevel;
        rule->Dependents = std::move(dependents);
        rule->DependentLevel = dependentLevel;
        // Attach lists the rule on the upgrades it names. They hold it weakly, so the context has
        // to keep it alive in _rules. Neither side needs to be in the stage, which lets tests name
        // an absent upgrade.
        UpgradeDependencySO::Attach(rule);
        _rules.push_back(rule);
        return rule;
    }

    // Builds the context on first use; change Stage and Save() before it.
    engine::di::Container& Container() {
        if (_container == nullptr) {
            _saveState =
                std::make_unique<App::Save::SaveState>(Logger, _saveConfig, _ids, _dataFolder, _clock);
            // Cards are copied once, here. Entries added to SavedCards after the first use of the
            // container have no effect.
            for (const auto& card : SavedCards) {
                _saveState->SaveGameData().Perks.Cards.push_back(card);
            }
            // Created after the save state because the binding below refers to that object and
            // does not own it.
            _container = std::make_unique<engine::di::Container>();
            auto& c = *_container;
            c.Bind<Quillaret::Common::IFeatureLogger>().FromInstance(Logger);
            c.Bind<Blueprint::Stage1::IUpgradeCommandsBP>().FromInstance(Commands);
            c.Bind<Blueprint::Stage1::IStageUpgradesBP>().FromInstance(Stage);
            c.Bind<App::Save::SaveState>().FromInstance(*_saveState);
            c.Bind<engine::text::Localization>().FromInstance(_localization);
            c.Bind<EntityProperty::Factory>().AsSingle();
            c.Bind<EntityUpgrade::Factory>().AsSingle();
            c.Bind<Cards::Card::Factory>().AsSingle();
            c.Bind<App::Upgrades::UpgradeState>().AsSingle();
            // Comes after the last binding, so that whatever starts here finds all the services it
            // asks for.
            c.Start();
        }
        return *_container;
    }
    App::Upgrades::UpgradeState& Registry() { return Container().Resolve<App::Upgrades::UpgradeState>(); }
    // Finds only upgrades the registry built from Stage.Upgrades, so the name must have been added
    // there before the first use. The registry keeps ownership.
    EntityUpgrade& Upgrade(std::string_view name) {
        EntityUpgrade* upgrade = Registry().Find(name);
        EXPECT_NE(upgrade, nullptr) << name;
        return *upgrade;
    }
    // The caller owns the result, and the asset need not be in the stage. The saved level is
    // looked up by the asset's name during this call.
    std::unique_ptr<EntityUpgrade> Make(std::shared_ptr<const UpgradeSO> asset) {
        return Container().Resolve<EntityUpgrade::Factory>().Create(std::move(asset));
    }

    RecordingLogger Logger;
    ::testing::NiceMock<MockUpgradeCommands> Commands;
    TestStage Stage;
    std::vector<App::Save::CardSD> SavedCards;

private:
    // Declared first because members are initialised in this order and the data folder and
    // localisation are built from it.
    std::filesystem::path _root;
    engine::app::DataFolder _dataFolder;
    engine::text::Localization _localization;
    App::Save::SaveGameConfig _saveConfig;
    App::IdGenerator _ids;
    engine::time::FakeClock _clock;
    std::vector<std::shared_ptr<UpgradeDependencySO>> _rules;
    std::unique_ptr<App::Save::SaveState> _saveState;
    std::unique_ptr<engine::di::Container> _container;
};

} // namespace AppData::Upgrades::Tests

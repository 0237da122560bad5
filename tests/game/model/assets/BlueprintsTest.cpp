/*
 * Checks the read-only views that the game's blueprints build over loaded assets and the save: the
 * upgrade list, the card list and the stage that joins them. The fixture loads the model fixtures,
 * sets up a save in a temporary folder, then builds the junkyard and card blueprints; tests that
 * need a stage build one on top of those. The stage hands out the very lists and save record the
 * others hold, so many checks compare addresses rather than contents. Every test gets its own
 * fixture, so changing a list in one does not reach the next.
 */
#include "ModelAssetsTestSupport.h"
#include "game/model/assets/CardsSO.h"
#include "game/model/assets/JunkVehiclePartSO.h"
#include "game/model/assets/StageAssets.h"
#include "game/model/assets/StageMissionsSO.h"
#include "game/model/assets/StageSO.h"
#include "game/model/assets/ToolSO.h"
#include "game/model/assets/YardSO.h"
#include "game/model/blueprints/CardsBP.h"
#include "game/model/blueprints/JunkyardBP.h"
#include "game/model/blueprints/StageBP.h"
#include "game/model/upgrades/UpgradeSO.h"
#include "game/records/SaveState.h"
#include "game/shared/FeatureLogger.h"
#include "game/shared/IdGenerator.h"
#include "tests/support/TempFolder.h"

#include "engine/app/DataFolder.h"
#include "engine/time/FakeClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Blueprint::Stage1::Tests {
namespace {

// Keeps order and duplicates, so comparing the result checks the sequence as well as the
// membership. Each entry is dereferenced, so the list must hold no null.
std::vector<std::string> Names(const AppData::UpgradeList& upgrades) {
    std::vector<std::string> names;
    for (const auto& upgrade : upgrades) {
        names.push_back(upgrade->Name);
    }
    return names;
}

// Members are initialized in the order they are declared, whatever the initializer list says. The
// assets must come before the stage copied from them, the folder before the data folder that takes
// its path, and the stage before the two blueprints built from its parts.
class BlueprintsTest : public ::testing::Test {
protected:
    BlueprintsTest()
        : _assets(AppData::Tests::LoadModelAssets(AppData::Tests::ModelFixtures(), "model"))
        , _stage(*_assets->Get<AppData::StageAssets>("stages/Stage1/StageAssets"))
        , _dataFolder(_folder.Path())
        , _junkyard(_stage.BarnFind, _stage.PartsDepartment, _stage.ToolRental, _stage.ServiceArea,
                    _stage.Parking, _stage.Marketplace, _stage.Yard, _stage.Checkout, _stage.Advertising)
        , _cards(_stage.Cards) {
        // The stage name has to be in the config before the save state is constructed from it.
        // Holding the save state by pointer allows that, since it is filled here in the body,
        // after the plain members exist.
        _saveConfig.StageNames = {"Stage1"};
        _saveState = std::make_unique<App::Save::SaveState>(_logger, _saveConfig, _ids, _dataFolder, _clock);
    }

    // The result refers to lists owned by the junkyard and card members, so it must not outlive
    // the fixture.
    StageBP MakeStage() {
        return StageBP(*_saveState, _stage.Stage, _junkyard, _cards, _stage.JunkVehicles, _stage.Tools,
                       _stage.Parts, _stage.Missions);
    }

    std::unique_ptr<engine::content::AssetDatabase> _assets;
    AppData::StageAssets _stage;
    tests::support::TempFolder _folder;
    engine::app::DataFolder _dataFolder;
    Quillaret::Common::FeatureLogger _logger{"BlueprintsTest",
                                             Quillaret::Common::FeatureLoggingLevel::Warning};
    App::Save::SaveGameConfig _saveConfig;
    App::IdGenerator _ids;
    engine::time::FakeClock _clock;
    std::unique_ptr<App::Save::SaveState> _saveState;
    JunkyardBP _junkyard;
    CardsBP _cards;
};

// The expected order is not the order of the constructor's arguments: the yard is passed seventh,
// yet its upgrades lead the list, while the barn find is passed first and comes near the end.
TEST_F(BlueprintsTest, AllEntitiesFollowTheFeatureOrderAndEachFeaturesOwnOrder) {
    const std::vector<std::string> expected = {"YardCapacity",
                                               "YardFence",
                                               "Parking",
                                               "ServiceArea",
                                               "Forklift1",
                                               "TowTruck1",
                                               "Crusher1",
                                               "PartsDepartment",
                                               "PartsCashier1",
                                               "PartsStorage",
                                               "PartsParking",
                                               "ToolRental",
                                               "ToolCashier1",
                                               "ToolDurability",
                                               "ToolPartRemovalSpeed",
                                               "ToolQuality",
                                               "ToolStorage",
                                               "CheckoutCounter",
                                               "CheckoutCashier1",
                                               "MarketplaceBargain",
                                               "MarketplaceComputer",
                                               "MarketplaceCondition",
                                               "MarketplaceMonitor",
                                               "MarketplaceQuality",
                                               "BarnFindEagleEye",
                                               "BarnFindHelpingHand",
                                               "AdvertisingNewspaper",
                                               "AdvertisingInternet",
                                               "AdvertisingTV"};
    EXPECT_EQ(Names(_junkyard.AllEntities()), expected);
    // Matching names would not show this: the entry has to be the asset's own upgrade, not another
    // one with the same name.
    EXPECT_EQ(_junkyard.AllEntities().front(), _stage.Yard->YardCapacity);
}

TEST_F(BlueprintsTest, CardsComeInTheFixedOrderWhateverTheAuthoredList) {
    const std::vector<std::string> expected = {"Negotiator",         "Octopus",
                                               "MarketplaceManager", "NinjaHands",
                                               "ScrapMonkey",        "PartsDepartmentManager",
                                               "ToolRentalManager",  "FellOffTheTruck"};
    EXPECT_EQ(Names(_cards.Cards()), expected);
    EXPECT_EQ(_cards.Octopus(), _stage.Cards->Octopus);
    EXPECT_EQ(_cards.OctopusProperty(), _stage.Cards->OctopusProperty);
}

TEST_F(BlueprintsTest, StageHandsOutTheSharedListsAndTheLiveSaveRecord) {
    StageBP stage = MakeStage();

    // Equal addresses prove that the stage passes on the same objects. With a copy, a change made
    // through the stage would not reach the save, and a list replaced in the junkyard would not
    // show here.
    EXPECT_EQ(&stage.StageSaveData(), &_saveState->StageRecord("Stage1"));
    EXPECT_EQ(&stage.AllEntities(), &_junkyard.AllEntities());
    EXPECT_EQ(&stage.Cards(), &_cards.Cards());
    EXPECT_EQ(&stage.JunkyardBP(), &_junkyard);
    EXPECT_EQ(&stage.Missions(), &_stage.Missions->Missions);

    // Authored order and duplicates kept.
    EXPECT_EQ(stage.JunkVehicleNames(), (std::vector<std::string>{"Hatchback", "Pickup", "Hatchback"}));
    EXPECT_EQ(stage.BarnFindVehicleNames(), (std::vector<std::string>{"Roadster"}));

    std::vector<std::string> tools;
    for (const auto& tool : stage.AllTools()) {
        tools.push_back(tool->Name);
    }
    EXPECT_EQ(tools, (std::vector<std::string>{"Wrench", "ImpactWrench", "PlasmaCutter"}));

    ASSERT_EQ(stage.AllParts().size(), 4u);
    // Parts are looked up by key, and the key is the part's own name.
    EXPECT_EQ(stage.AllParts().at("Door1")->Name, "Door1");
}

TEST_F(BlueprintsTest, StageProgressCountsEachFeatureLevelOnce) {
    StageBP stage = MakeStage();
    // 28 upgrades of 3 levels and the fence of 2; cards do not count.
    const float total = 28.0f * 3.0f + 2.0f;
    EXPECT_FLOAT_EQ(stage.StageProgress(0), 0.0f);
    // The total is 28 * 3 + 2 = 86 levels, so 43 levels give exactly 0.5.
    EXPECT_FLOAT_EQ(stage.StageProgress(43), 43.0f / total);

    // A list that names an upgrade twice or holds a card still counts the feature levels once.
    AppData::UpgradeList padded = _junkyard.AllEntities();
    // The first entry is YardCapacity, with 3 levels. Counting it twice would raise the total to
    // 89 and drop the result from 0.5 to about 0.483, even before the card's levels were added.
    padded.push_back(padded.front());
    padded.push_back(_cards.Octopus());
    _junkyard.SetAllEntities(padded);
    EXPECT_FLOAT_EQ(stage.StageProgress(43), 43.0f / total);
}

TEST_F(BlueprintsTest, StageMissingFromTheSaveGetsANewRecord) {
    // Renaming a copy leaves the fixture's own stage asset as it was. The config lists just
    // Stage1, so the save starts without a Stage9 record.
    auto other = std::make_shared<AppData::StageSO>(*_stage.Stage);
    other->Name = "Stage9";
    StageBP stage(*_saveState, other, _junkyard, _cards, _stage.JunkVehicles, _stage.Tools, _stage.Parts,
                  _stage.Missions);
    EXPECT_FLOAT_EQ(stage.StageSaveData().Money, App::Save::StageSD::StartMoney);
    // Looking the record up by name afterwards must find the one the stage already holds, not a
    // second one.
    EXPECT_EQ(&stage.StageSaveData(), &_saveState->StageRecord("Stage9"));
}

TEST_F(BlueprintsTest, MissingAssetsStopTheFacades) {
    EXPECT_THROW(CardsBP(nullptr), std::invalid_argument);
    // Only the junk vehicles are null here and the other arguments are valid, so the exception can
    // be put down to that one asset.
    EXPECT_THROW(StageBP(*_saveState, _stage.Stage, _junkyard, _cards, nullptr, _stage.Tools, _stage.Parts,
                         _stage.Missions),
                 std::invalid_argument);
}

} // namespace
} // namespace Blueprint::Stage1::Tests

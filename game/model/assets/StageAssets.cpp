/*
 * Loads the configuration of one stage scene from its installer's content and refuses it unless
 * the assets fit together. Read resolves the fields into shared assets and then runs Validate on
 * the result, so its caller gets either a checked set or an error. Validate works in a fixed
 * order: presence of the assets, then upgrade names, then mission goals. Each check leans on the
 * earlier ones, because the later code dereferences the assets and reuses the names and upgrades
 * gathered from the features.
 */
#include "game/model/assets/StageAssets.h"

#include "game/model/assets/AdvertisingSO.h"
#include "game/model/assets/BarnFindSO.h"
#include "game/model/assets/CardsSO.h"
#include "game/model/assets/CheckoutSO.h"
#include "game/model/assets/JunkVehicleSO.h"
#include "game/model/assets/MarketplaceSO.h"
#include "game/model/assets/ParkingSO.h"
#include "game/model/assets/PartsDepartmentBotSO.h"
#include "game/model/assets/PartsDepartmentSO.h"
#include "game/model/assets/ServiceAreaSO.h"
#include "game/model/assets/StageJunkVehiclesSO.h"
#include "game/model/assets/StageMissionsSO.h"
#include "game/model/assets/StageMusicSO.h"
#include "game/model/assets/StageSO.h"
#include "game/model/assets/StageToolsSO.h"
#include "game/model/assets/ToolRentalBotSO.h"
#include "game/model/assets/ToolRentalSO.h"
#include "game/model/assets/TutorialSO.h"
#include "game/model/assets/VehiclePartsSO.h"
#include "game/model/assets/YardManagerBotSO.h"
#include "game/model/assets/YardSO.h"
#include "game/model/upgrades/UpgradeSO.h"

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentNode.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace AppData {

namespace {

// Reports a null asset on the content node of its own field, so the error points at the field to
// fill in. The template lets one check serve every asset type, since it only compares the pointer.
template <class T>
void Require(const engine::content::ContentNode& fields, const char* key, const std::shared_ptr<T>& asset) {
    if (asset == nullptr) {
        fields.Get(key).Fail("the stage needs this asset");
    }
}

} // namespace

void StageAssets::Validate(const engine::content::ContentNode& fields) const {
    // These checks must stay ahead of the rest of the method, which reads through Yard, Cards,
    // Missions and the other pointers without testing them. Tutorial and Music are not listed
    // because a stage may lack them.
    Require(fields, "Stage", Stage);
    Require(fields, "Advertising", Advertising);
    Require(fields, "BarnFind", BarnFind);
    Require(fields, "Cards", Cards);
    Require(fields, "Checkout", Checkout);
    Require(fields, "Marketplace", Marketplace);
    Require(fields, "Parking", Parking);
    Require(fields, "PartsDepartment", PartsDepartment);
    Require(fields, "ServiceArea", ServiceArea);
    Require(fields, "ToolRental", ToolRental);
    Require(fields, "Yard", Yard);
    Require(fields, "Parts", Parts);
    Require(fields, "Missions", Missions);
    Require(fields, "YardManagerBot", YardManagerBot);
    Require(fields, "PartsDepartmentBot", PartsDepartmentBot);
    Require(fields, "ToolRentalBot", ToolRentalBot);
    Require(fields, "JunkVehicles", JunkVehicles);
    Require(fields, "Tools", Tools);

    // In the registry's order, so the message names the later of two clashing upgrades.
    const std::pair<const char*, const UpgradeList*> features[] = {
        {"Yard", &Yard->AllUpgrades},
        {"Parking", &Parking->AllUpgrades},
        {"ServiceArea", &ServiceArea->AllUpgrades},
        {"PartsDepartment", &PartsDepartment->AllUpgrades},
        {"ToolRental", &ToolRental->AllUpgrades},
        {"Checkout", &Checkout->AllUpgrades},
        {"Marketplace", &Marketplace->AllUpgrades},
        {"BarnFind", &BarnFind->AllUpgrades},
        {"Advertising", &Advertising->AllUpgrades},
    };
    // Built from the named card members, so a card goal must match one of these eight.
    const UpgradeList cards{
        Cards->FellOffTheTruck, Cards->MarketplaceManager,     Cards->Negotiator,  Cards->NinjaHands,
        Cards->Octopus,         Cards->PartsDepartmentManager, Cards->ScrapMonkey, Cards->ToolRentalManager};
    // Maps an upgrade name to the installer field of the feature that first used it. The values
    // point at the string literals in the table above, so they need no copies.
    std::map<std::string, const char*, std::less<>> owners;
    UpgradeList stageUpgrades;
    for (const auto& [key, list] : features) {
        for (const auto& upgrade : *list) {
            // emplace leaves an existing entry alone, so on a clash at->second is still the first
            // owner. If Parking and Checkout both hold an upgrade named "Lot", the error sits on
            // Checkout and says the name was first in Parking. A name repeated within one
            // feature's list fails the same way.
            const auto [at, added] = owners.emplace(upgrade->Name, key);
            if (!added) {
                fields.Get(key).Fail("the upgrade name " + upgrade->Name + " is used again (first in " +
                                     at->second + ")");
            }
            // Kept for the goal check below, which needs the upgrades themselves and not just
            // their names.
            stageUpgrades.push_back(upgrade);
        }
    }
    for (const auto& card : cards) {
        // Cards are looked up against the feature names but not added to the map, so the owner
        // reported is always a feature.
        if (const auto at = owners.find(card->Name); at != owners.end()) {
            fields.Get("Cards").Fail("the card name " + card->Name + " is also an upgrade of " + at->second);
        }
    }

    // Compares the references with ==, not the names: a goal has to refer to the upgrade that the
    // stage's own assets hold.
    const auto contains = [](const UpgradeList& list, const UpgradeRef& upgrade) {
        return std::find(list.begin(), list.end(), upgrade) != list.end();
    };
    for (const auto& mission : Missions->Missions) {
        for (const auto& goal : mission.Goals) {
            // The type decides which reference is checked, so Card is not looked at for an Upgrade
            // goal, nor Upgrade for a Card goal. Goals of other types pass through both tests.
            if (goal.Type == MissionGoalType::Upgrade && !contains(stageUpgrades, goal.Upgrade)) {
                fields.Get("Missions")
                    .Fail("goal " + goal.Name + " of " + mission.Name + " names " + goal.Upgrade->Name +
                          ", which no feature of the stage has");
            }
            if (goal.Type == MissionGoalType::Card && !contains(cards, goal.Card)) {
                fields.Get("Missions")
                    .Fail("goal " + goal.Name + " of " + mission.Name + " names " + goal.Card->Name +
                          ", which is not one of the stage's cards");
            }
        }
    }
}

StageAssets StageAssets::Read(const engine::content::ContentNode& fields,
                              engine::content::IAssetResolver& assets) {
    StageAssets stage;
    stage.Stage = assets.Resolve<StageSO>(fields.Get("Stage"));
    stage.Advertising = assets.Resolve<AdvertisingSO>(fields.Get("Advertising"));
    stage.BarnFind = assets.Resolve<BarnFindSO>(fields.Get("BarnFind"));
    stage.Cards = assets.Resolve<CardsSO>(fields.Get("Cards"));
    stage.Checkout = assets.Resolve<CheckoutSO>(fields.Get("Checkout"));
    stage.Marketplace = assets.Resolve<MarketplaceSO>(fields.Get("Marketplace"));
    stage.Parking = assets.Resolve<ParkingSO>(fields.Get("Parking"));
    stage.PartsDepartment = assets.Resolve<PartsDepartmentSO>(fields.Get("PartsDepartment"));
    stage.ServiceArea = assets.Resolve<ServiceAreaSO>(fields.Get("ServiceArea"));
    stage.ToolRental = assets.Resolve<ToolRentalSO>(fields.Get("ToolRental"));
    stage.Yard = assets.Resolve<YardSO>(fields.Get("Yard"));
    stage.Parts = assets.Resolve<VehiclePartsSO>(fields.Get("Parts"));
    stage.Missions = assets.Resolve<StageMissionsSO>(fields.Get("Missions"));
    stage.YardManagerBot = assets.Resolve<YardManagerBotSO>(fields.Get("YardManagerBot"));
    stage.PartsDepartmentBot = assets.Resolve<PartsDepartmentBotSO>(fields.Get("PartsDepartmentBot"));
    stage.ToolRentalBot = assets.Resolve<ToolRentalBotSO>(fields.Get("ToolRentalBot"));
    stage.JunkVehicles = assets.Resolve<StageJunkVehiclesSO>(fields.Get("JunkVehicles"));
    stage.Tools = assets.Resolve<StageToolsSO>(fields.Get("Tools"));
    // Find lets the field be absent, in which case the pointer stays null and users of Tutorial
    // have to test it. The same holds for Music below.
    if (const auto tutorial = fields.Find("Tutorial")) {
        stage.Tutorial = assets.Resolve<TutorialSO>(*tutorial);
    }
    if (const auto music = fields.Find("Music")) {
        stage.Music = assets.Resolve<StageMusicSO>(*music);
    }
    // Runs last because it needs all the assets resolved; an error here leaves Read without
    // returning a partly valid stage.
    stage.Validate(fields);
    return stage;
}

} // namespace AppData

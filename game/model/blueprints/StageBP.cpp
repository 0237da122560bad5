/*
 * Gathers the stage's content from its assets and answers questions about it. The constructor
 * checks the assets, finds the stage's save record by the stage's name, copies the parts and tools
 * into its own containers, and derives the vehicle names. Vehicles and missions are not copied but
 * read through the assets it keeps, while upgrades and cards are fetched from the junkyard and
 * cards objects on each call. StageProgress combines those last two lists to work out how many
 * levels count.
 */
#include "game/model/blueprints/StageBP.h"

#include "game/model/assets/JunkVehiclePartSO.h"
#include "game/model/assets/JunkVehicleSO.h"
#include "game/model/assets/StageJunkVehicleGroupSO.h"
#include "game/model/assets/StageJunkVehiclesSO.h"
#include "game/model/assets/StageMissionsSO.h"
#include "game/model/assets/StageSO.h"
#include "game/model/assets/StageToolsSO.h"
#include "game/model/assets/VehiclePartsSO.h"
#include "game/model/blueprints/ICardsBP.h"
#include "game/model/blueprints/IJunkyardBP.h"
#include "game/model/upgrades/UpgradeSO.h"
#include "game/records/SaveState.h"

#include "engine/io/Log.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Blueprint::Stage1 {

namespace {

// Returns a reference into the asset without sharing ownership, so the caller must keep the
// pointer alive while it uses the result. In the constructor the parameters and members do that.
template <class T>
const T& Required(const std::shared_ptr<T>& asset, const char* name) {
    if (asset == nullptr) {
        throw std::invalid_argument(std::string("the stage needs its ") + name);
    }
    return *asset;
}

// Keeps the order and any duplicates, so the name at index i belongs to the vehicle at index i.
// The entries are dereferenced directly and must not be null.
std::vector<std::string> NamesOf(const JunkVehicleList& vehicles) {
    std::vector<std::string> names;
    names.reserve(vehicles.size());
    for (const auto& vehicle : vehicles) {
        names.push_back(vehicle->Name);
    }
    return names;
}

} // namespace

// The stage asset is checked inside the first initialiser, because its name is needed there to
// find the save record. It is not kept afterwards.
StageBP::StageBP(App::Save::SaveState& saveState, std::shared_ptr<AppData::StageSO> stage,
                 IJunkyardBP& junkyardBP, ICardsBP& cardsBP,
                 std::shared_ptr<AppData::StageJunkVehiclesSO> junkVehicles,
                 std::shared_ptr<AppData::StageToolsSO> tools, std::shared_ptr<AppData::VehiclePartsSO> parts,
                 std::shared_ptr<AppData::StageMissionsSO> missions)
    : _stageSaveData(&saveState.StageRecord(Required(stage, "stage asset").Name))
    , _junkyard(junkyardBP)
    , _cards(cardsBP)
    , _junkVehicles(std::move(junkVehicles))
    , _missions(std::move(missions)) {
    // The checks use the members because the parameters have been moved from and are null by now.
    // Passing them here lets the getters below dereference without checking again.
    Required(_missions, "missions");
    const auto& vehicles = Required(_junkVehicles, "vehicles");
    Required(vehicles.MarketplaceVehicles, "marketplace vehicles");
    Required(vehicles.BarnFindVehicles, "barn-find vehicles");

    // Content checks keep part names unique; should two slip through, the first one stays.
    for (const auto& part : Required(parts, "parts").AllParts) {
        // emplace leaves an existing key untouched and returns false in second, which is how a
        // repeated name is noticed.
        if (!_allParts.emplace(part->Name, part).second) {
            engine::io::Log::Warning("StageBP: a second part named " + part->Name + " is left out");
        }
    }

    const auto& toolLists = Required(tools, "tools");
    // The lists are copied because the tools asset is not kept. The entries are shared pointers,
    // so the tools themselves are not duplicated.
    _goodTools = toolLists.GoodTools;
    _betterTools = toolLists.BetterTools;
    _bestTools = toolLists.BestTools;
    _allTools.reserve(_goodTools.size() + _betterTools.size() + _bestTools.size());
    _allTools.insert(_allTools.end(), _goodTools.begin(), _goodTools.end());
    _allTools.insert(_allTools.end(), _betterTools.begin(), _betterTools.end());
    _allTools.insert(_allTools.end(), _bestTools.begin(), _bestTools.end());

    // Has to come after the checks above, since JunkVehicles and BarnFinds go through the vehicle
    // groups.
    _junkVehicleNames = NamesOf(JunkVehicles());
    _barnFindVehicleNames = NamesOf(BarnFinds());
}

const JunkVehicleList& StageBP::JunkVehicles() const {
    return _junkVehicles->MarketplaceVehicles->JunkVehicles;
}

const JunkVehicleList& StageBP::BarnFinds() const {
    return _junkVehicles->BarnFindVehicles->JunkVehicles;
}

const std::vector<AppData::MissionSO>& StageBP::Missions() const {
    return _missions->Missions;
}

const AppData::UpgradeList& StageBP::AllEntities() const {
    return _junkyard.AllEntities();
}

const AppData::UpgradeList& StageBP::Cards() const {
    return _cards.Cards();
}

// Cards are left out, and an upgrade listed twice counts once. With upgrades of 10 and 5 levels,
// the first listed twice, plus a card of 3 levels, the total is 15, so 6 current levels give 0.4.
// The result is not capped: 30 current levels would give 2.0.
float StageBP::StageProgress(int currentUpgrades) const {
    const auto& cards = Cards();
    AppData::UpgradeList counted;
    // Wider than int, so that adding up many upgrades does not overflow.
    long long levels = 0;
    for (const auto& upgrade : AllEntities()) {
        if (std::find(cards.begin(), cards.end(), upgrade) != cards.end() ||
            std::find(counted.begin(), counted.end(), upgrade) != counted.end()) {
            continue;
        }
        counted.push_back(upgrade);
        levels += upgrade->Levels;
    }
    // Keeps the division below from running with a zero total, as when the list is empty or holds
    // nothing but cards.
    if (levels <= 0) {
        return 0.0f;
    }
    return static_cast<float>(currentUpgrades) / static_cast<float>(levels);
}

} // namespace Blueprint::Stage1

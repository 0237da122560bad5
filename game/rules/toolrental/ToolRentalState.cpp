/*
 * Builds the rental's live state from the stage record and keeps its derived values in step. The
 * constructor makes the storage, fills it with the saved tools, moves saved desks from the free
 * list into service, then watches the upgrade levels and the storage's capacity. Tool records that
 * match no blueprint and desk records that match no upgrade are logged and skipped, so the rest
 * still loads. Later moves of tools reach the owned count and CanAddStorageItem through
 * UpdateToolsOwned.
 */
#include "game/rules/toolrental/ToolRentalState.h"

#include "game/model/assets/ToolRentalSO.h"
#include "game/model/assets/ToolSO.h"
#include "game/model/blueprints/IStageBP.h"
#include "game/model/configs/ToolRentalConfig.h"
#include "game/model/layout/SceneComponentSettings.h"
#include "game/model/places/Cashier.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeSO.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/records/StageSD.h"
#include "game/rules/upgrades/UpgradeProgress.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/rx/Observable.h"
#include "engine/rx/Operators.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

namespace App::ToolRental {

using AppData::Upgrades::EntityUpgrade;

ToolRentalState::ToolRentalState(Quillaret::Common::IFeatureLogger& logger,
                                 Blueprint::Stage1::IStageBP& stageBP,
                                 AppData::Configs::ToolRentalConfig& config,
                                 const AppData::ToolRentalSO& asset,
                                 App::SceneComponentSettings& sceneComponents,
                                 Upgrades::UpgradeState& upgradeState, Tool::Factory& toolFactory,
                                 engine::random::IRandom& random)
    : AvailableCashiers(sceneComponents.ToolRentalCashiers)
    , _logger(logger)
    , _upgradeState(upgradeState) {
    _toolShop.Reserve(ShopOfferSize);
    // Room for the longer of the two lists: 4 scene desks and 6 cashier upgrades reserve 6.
    Cashiers.Reserve(static_cast<int>(std::max(AvailableCashiers.size(), config.CashierUpgrades.size())));
    // Made before the restore and the subscription below, which both dereference it.
    _toolStorage = std::make_unique<AppData::Entities::ToolsStorage>(config, random);
    RestoreTools(stageBP, toolFactory);
    RestoreCashiers(stageBP);
    WatchUpgradeProgress(asset);
    // A change of capacity moves no tool but can flip CanAddStorageItem, so it needs a recount
    // too.
    _capacityChanged = _toolStorage->TotalCapacity.Subscribe([this](std::int32_t) { UpdateToolsOwned(); });
    UpdateToolsOwned();
}

ToolRentalState::~ToolRentalState() = default;

void ToolRentalState::UpdateToolsOwned() {
    // Rented tools keep their claim on a storage place. With a capacity of 10, 7 stored and 3
    // rented make 10 owned, and 10 < 10 leaves no room for another. The count is set first because
    // the next line reads it back.
    _toolsOwned.Set(_toolStorage->TotalItems.Value() + Rented.Count());
    CanAddStorageItem.Set(_toolsOwned.Value() < _toolStorage->TotalCapacity.Value());
}

void ToolRentalState::RestoreTools(Blueprint::Stage1::IStageBP& stageBP, Tool::Factory& toolFactory) {
    const auto& blueprints = stageBP.AllTools();
    for (const auto& record : stageBP.StageSaveData().ToolStorage) {
        // Used for the log messages only; a record without a name shows as empty there.
        const std::string name = record.Name.value_or("");
        const auto blueprint = std::find_if(blueprints.begin(), blueprints.end(), [&](const auto& candidate) {
            // Name and grade must both match, so the same tool in another grade is a different
            // blueprint. A record without a name matches none.
            return candidate != nullptr && record.Name.has_value() && candidate->Name == *record.Name &&
                   candidate->Grade == record.Grade;
        });
        if (blueprint == blueprints.end()) {
            _logger.Warning("Tool " + name + " does not exist in game data");
            continue;
        }
        if (!_toolStorage->AddItem(std::shared_ptr<Tool>(toolFactory.Create(*blueprint, &record)))) {
            _logger.Warning("ToolRentalState: saved tool " + name + " has no storage container to go in; dropped");
        }
    }
    // Kept all the same: the player paid for them, and the storage takes no more until some are gone.
    if (_toolStorage->TotalItems.Value() > _toolStorage->TotalCapacity.Value()) {
        _logger.Warning("ToolRentalState: the tool storage holds " + std::to_string(_toolStorage->TotalItems.Value()) +
                        " saved tools, more than its capacity of " +
                        std::to_string(_toolStorage->TotalCapacity.Value()));
    }
}

void ToolRentalState::RestoreCashiers(Blueprint::Stage1::IStageBP& stageBP) {
    // The record lists all saved upgrades together; the desks are picked out by the text in their
    // names, and the others are passed over here.
    for (const auto& record : stageBP.StageSaveData().Upgrades) {
        if (!record.Name.has_value() || record.Name->find("ToolCashier") == std::string::npos) {
            continue;
        }
        const std::string& name = *record.Name;
        EntityUpgrade* upgrade = _upgradeState.Find(name);
        if (upgrade == nullptr) {
            _logger.Warning("ToolRentalState: saved upgrade " + name + " is not one of the stage's upgrades");
            continue;
        }
        const auto seat =
            std::find_if(AvailableCashiers.begin(), AvailableCashiers.end(), [&name](const auto& cashier) {
                return cashier != nullptr && cashier->Name == name;
            });
        // A save from another scene layout (or one desk listed twice) should not stop the stage from
        // opening; the upgrade keeps its saved level either way.
        if (seat == AvailableCashiers.end()) {
            _logger.Warning("ToolRentalState: the scene has no free tool rental desk named " + name);
        } else {
            // The desk is added before the erase, which invalidates `seat`. Once erased, it cannot
            // be matched by a second record. The list belongs to the scene settings, so the desk
            // disappears from there as well.
            Cashiers.Add(*seat);
            AvailableCashiers.erase(seat);
        }
        upgrade->RestoreLevel(record.Level);
        upgrade->Update();
    }
}

void ToolRentalState::WatchUpgradeProgress(const AppData::ToolRentalSO& asset) {
    std::set<std::string, std::less<>> names;
    for (const auto& upgrade : asset.AllUpgrades) {
        if (upgrade != nullptr) {
            names.insert(upgrade->Name);
        }
    }
    // Borrowed pointers to the live upgrades, in the upgrade state's order. A name in the asset
    // without a live upgrade adds nothing here.
    std::vector<AppData::Upgrades::EntityUpgrade*> rental;
    for (const auto& upgrade : _upgradeState.Upgrades()) {
        if (names.contains(upgrade->Name)) {
            rental.push_back(upgrade.get());
        }
    }
    // The subscription is kept in a member so that the watch lasts as long as this state.
    _levelsChanged = Upgrades::WatchLevelProgress(rental, UpgradeProgress);
}

} // namespace App::ToolRental

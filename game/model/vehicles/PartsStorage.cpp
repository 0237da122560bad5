/*
 * Feeds the generic item storage with the parts department's containers, its level and the storage
 * property, and refuses construction when the stage blueprint has no department asset.
 */
#include "game/model/vehicles/PartsStorage.h"

#include "game/model/assets/PartsDepartmentSO.h"
#include "game/model/blueprints/IJunkyardBP.h"
#include "game/model/configs/PartsShopConfig.h"

#include <stdexcept>

namespace AppData::Entities {

namespace {
const PartsDepartmentSO& DepartmentOf(const Blueprint::Stage1::IJunkyardBP& junkyardBP) {
    // Runs while the base class's arguments are being evaluated, so a missing asset throws before
    // any storage exists.
    if (junkyardBP.PartsDepartmentUpgradeBP() == nullptr) {
        throw std::invalid_argument("PartsStorage: the stage has no parts department asset");
    }
    return *junkyardBP.PartsDepartmentUpgradeBP();
}
} // namespace

PartsStorage::PartsStorage(Blueprint::Stage1::IJunkyardBP& junkyardBP, Configs::PartsShopConfig& config,
                           engine::random::IRandom& random)
    : ItemStorage(DepartmentOf(junkyardBP).Containers, config.PartsDepartmentLevel,
                  config.PartsStorageProperty, random) {}

} // namespace AppData::Entities

/*
 * Spawns and returns the single buy marker, with _buyCross recording whether one is out.
 */
#include "game/world/managers/BaseMetaDataManager.h"

namespace App::Managers {

void BaseMetaDataManager::UpdateBuyCross(int level, glm::vec3 spawnPosition) {
    if (level == 0 && _buyCross == nullptr) {
        _buyCross = &_buyCrossPool.Spawn(spawnPosition);
    }
    if (level >= 1 && _buyCross != nullptr) {
        ReturnBuyCross();
    }
}

void BaseMetaDataManager::ReturnBuyCross() {
    BuyCrossBehavior* shown = _buyCross;
    // Cleared before the despawn, so a nested call finds nothing to return.
    _buyCross = nullptr;
    if (shown != nullptr) {
        _buyCrossPool.Despawn(*shown);
    }
}

} // namespace App::Managers

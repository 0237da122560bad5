#pragma once

#include "game/world/BuyCrossBehavior.h"

#include <glm/vec3.hpp>

namespace App::Managers {

// What the buildings with a buy marker share: while a building's level is 0 one marker stands at
// its buy position; from level 1 on there is none.
class BaseMetaDataManager {
public:
    BaseMetaDataManager(const BaseMetaDataManager&) = delete;
    BaseMetaDataManager& operator=(const BaseMetaDataManager&) = delete;

    // The marker shown now; null when none is.
    const BuyCrossBehavior* BuyCross() const { return _buyCross; }

protected:
    explicit BaseMetaDataManager(BuyCrossBehavior::Pool& buyCrossPool)
        : _buyCrossPool(buyCrossPool) {}
    ~BaseMetaDataManager() = default;

    // Level 0 shows the marker unless one is shown; a level of 1 or more takes a shown one back.
    void UpdateBuyCross(int level, glm::vec3 spawnPosition);
    // The stage is left: a shown marker goes back to its pool.
    void ReturnBuyCross();

private:
    BuyCrossBehavior::Pool& _buyCrossPool;
    BuyCrossBehavior* _buyCross = nullptr;
};

} // namespace App::Managers

/*
 * Combines the current levels of several upgrades into one stream and writes the bought share to a
 * progress property at each new combination.
 */
#include "game/rules/upgrades/UpgradeProgress.h"

#include "game/model/upgrades/EntityUpgrade.h"

#include "engine/rx/Observable.h"
#include "engine/rx/Operators.h"

#include <cstdint>

namespace App::Upgrades {

engine::rx::Subscription WatchLevelProgress(const std::vector<AppData::Upgrades::EntityUpgrade*>& upgrades,
                                            engine::rx::ReactiveProperty<float>& progress) {
    std::vector<engine::rx::Observable<std::int32_t>> levels;
    std::int32_t maxLevels = 0;
    for (AppData::Upgrades::EntityUpgrade* upgrade : upgrades) {
        if (upgrade != nullptr) {
            maxLevels += upgrade->Levels;
            levels.emplace_back(upgrade->CurrentLevel());
        }
    }
    // With nothing to watch, progress keeps the value it had.
    if (levels.empty()) {
        return {};
    }
    // The callback holds progress by reference, so progress must outlive the subscription; the top
    // levels are summed once, at the call.
    return engine::rx::CombineLatest(std::move(levels))
        .Subscribe([&progress, maxLevels](const std::vector<std::int32_t>& current) {
            std::int32_t sum = 0;
            for (const std::int32_t level : current) {
                sum += level;
            }
            // Levels 2 of 5 and 1 of 3 give 3 / 8 = 0.375; the casts avoid an integer division.
            progress.Set(maxLevels > 0 ? static_cast<float>(sum) / static_cast<float>(maxLevels) : 0.0f);
        });
}

} // namespace App::Upgrades

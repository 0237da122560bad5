#pragma once

#include "game/frame/GameUserInterfaceType.h"
#include "game/model/upgrades/UpgradeCurveType.h"

#include "engine/di/Inject.h"
#include "engine/rx/Subscription.h"

namespace AppData::Upgrades {
class EntityUpgrade;
}
namespace App::Upgrades {
class UpgradeState;
}
namespace engine::render {
class Outline;
}

namespace App {

class ManagementClickAreaBehavior;
class UIState;

// Flashes the outline of a management area whenever one of its upgrades is bought, with the flash
// colour, fade time and intensity set on that area's outline. Lives as long as the stage.
class OutlineHelper {
public:
    using Inject = engine::di::Inject<UIState&, Upgrades::UpgradeState&>;
    OutlineHelper(UIState& uiState, Upgrades::UpgradeState& upgradeState);
    OutlineHelper(const OutlineHelper&) = delete;
    OutlineHelper& operator=(const OutlineHelper&) = delete;

    // The management screen or area an upgrade category belongs to; None for None and for any
    // number outside the categories.
    static GameUserInterfaceType GetManageUIType(AppData::UpgradeCategoryType upgradeType);

    // The outline effect of a click area: on the area's own object, else the first one below it.
    static engine::render::Outline* OutlineOf(ManagementClickAreaBehavior& area);

private:
    void OnUpgradePurchased(const AppData::Upgrades::EntityUpgrade* upgrade);

    UIState& _uiState;
    engine::rx::Subscription _upgradePurchased;
};

} // namespace App

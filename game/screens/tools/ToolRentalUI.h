#pragma once

#include "game/frame/ManageUI.h"
#include "game/screens/upgrades/UpgradeItemDetailUI.h"

#include "engine/di/Inject.h"
#include "engine/di/MemoryPool.h"
#include "engine/rx/Subscription.h"

namespace AppData::Configs {
class ToolRentalConfig;
}
namespace engine::core {
class RectTransform;
}
namespace engine::ui {
class Toggle;
}

namespace App {

// The tool rental's panel: its upgrades, the tool shop and one view per storage container. Made once
// per stage by the UI start-up, which registers it among the panels and hides it; the tool rental's
// area opens it. The shop tab is locked until the rental is bought.
class ToolRentalUI final : public ManageUI {
public:
    class Pool : public engine::di::MemoryPool<ToolRentalUI> {
    public:
        using engine::di::MemoryPool<ToolRentalUI>::MemoryPool;
    };

    engine::core::RectTransform* UpgradeContainer = nullptr;
    engine::ui::Toggle* ShopTab = nullptr;

    using InitInject = engine::di::Inject<AppData::Configs::ToolRentalConfig&, UpgradeItemDetailUI::Pool&>;
    void Init(AppData::Configs::ToolRentalConfig& config, UpgradeItemDetailUI::Pool& upgradeDetailPool);

    // Puts the rental's upgrade panel into its container and leaves the panel inactive.
    void Spawn();
    void Despawn() {}

    // The embedded upgrade panel once spawned.
    UpgradeItemDetailUI* UpgradePanel() const { return _upgradePanel; }

private:
    AppData::Configs::ToolRentalConfig* _config = nullptr;
    UpgradeItemDetailUI::Pool* _upgradeDetailPool = nullptr;
    UpgradeItemDetailUI* _upgradePanel = nullptr;
    engine::rx::Subscription _levelSubscription;
};

} // namespace App

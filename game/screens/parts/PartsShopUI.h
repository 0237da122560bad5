#pragma once

#include "game/frame/ManageUI.h"
#include "game/screens/upgrades/UpgradeItemDetailUI.h"

#include "engine/di/Inject.h"
#include "engine/di/MemoryPool.h"
#include "engine/rx/Subscription.h"

namespace AppData::Configs {
class PartsShopConfig;
}
namespace Blueprint::Stage1 {
class IJunkyardBP;
}
namespace engine::core {
class RectTransform;
}
namespace engine::ui {
class Toggle;
}

namespace App {

// The parts department's panel: the department's upgrades, its picking queue and its storage
// containers, each behind a tab. The queue's tab can be used only once the department is built
// (level 1 and up). Made once per stage by the UI start-up, which registers it and hides it.
class PartsShopUI final : public ManageUI {
public:
    class Pool : public engine::di::MemoryPool<PartsShopUI> {
    public:
        using engine::di::MemoryPool<PartsShopUI>::MemoryPool;
    };

    engine::ui::Toggle* PartQueueTab = nullptr;
    engine::core::RectTransform* UpgradeContainer = nullptr;

    using InitInject = engine::di::Inject<AppData::Configs::PartsShopConfig&, Blueprint::Stage1::IJunkyardBP&,
                                          UpgradeItemDetailUI::Pool&>;
    void Init(AppData::Configs::PartsShopConfig& config, Blueprint::Stage1::IJunkyardBP& junkyard,
              UpgradeItemDetailUI::Pool& upgradeDetailPool);

    // Puts the department's upgrade panel in and leaves the panel hidden; once per panel.
    void Spawn();
    void Despawn();

    UpgradeItemDetailUI* UpgradePanel() const { return _upgradePanel; }

private:
    UpgradeItemDetailUI::Pool* _upgradeDetailPool = nullptr;
    Blueprint::Stage1::IJunkyardBP* _junkyard = nullptr;
    UpgradeItemDetailUI* _upgradePanel = nullptr;
    engine::rx::Subscription _level;
};

} // namespace App

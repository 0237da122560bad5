#pragma once

#include "game/model/assets/FeatureAssetFields.h"

#include "engine/core/Component.h"
#include "engine/di/MemoryPool.h"

namespace App {

// The upgrade panel of one area: its upgrades' tiles, the selected upgrade's detail and its buy button.
class UpgradeItemDetailUI : public engine::core::Component {
public:
    class Pool : public engine::di::MemoryPool<UpgradeItemDetailUI, const AppData::UpgradeList&> {
    public:
        using engine::di::MemoryPool<UpgradeItemDetailUI, const AppData::UpgradeList&>::MemoryPool;
    };

    // Fills the panel with these upgrades and shows it.
    void Spawn(const AppData::UpgradeList& upgrades);
    void Despawn();

    const AppData::UpgradeList& UpgradeGroup() const { return _upgradeGroup; }

private:
    AppData::UpgradeList _upgradeGroup;
};

} // namespace App

#pragma once

#include "game/model/bots/IToolRentalTools.h"
#include "game/model/places/Tool.h"
#include "game/model/places/ToolsStorage.h"

#include "engine/di/Inject.h"
#include "engine/rx/IReadOnlyReactiveProperty.h"
#include "engine/rx/ReactiveCollection.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subscription.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace App {
struct SceneComponentSettings;
}
namespace App::Upgrades {
class UpgradeState;
}
namespace AppData {
struct ToolRentalSO;
}
namespace AppData::Configs {
class ToolRentalConfig;
}
namespace AppData::Entities {
class Cashier;
}
namespace Blueprint::Stage1 {
class IStageBP;
}
namespace engine::random {
class IRandom;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App::ToolRental {

// The tool rental: the tools on offer in the shop, the tools in storage and those out with customers,
// the desks in service and those still free, and how far the rental is upgraded. It restores its
// stored tools and its desks from the stage record when it is made; the shop starts empty.
class ToolRentalState final : public AppData::Bots::IToolRentalTools {
public:
    using Tool = AppData::Entities::Tool;
    using ToolList = engine::rx::ReactiveCollection<std::shared_ptr<Tool>>;
    using Inject = engine::di::Inject<Quillaret::Common::IFeatureLogger&, Blueprint::Stage1::IStageBP&,
                                      AppData::Configs::ToolRentalConfig&, const AppData::ToolRentalSO&,
                                      App::SceneComponentSettings&, Upgrades::UpgradeState&, Tool::Factory&,
                                      engine::random::IRandom&>;
    // Tools drawn at each refresh of the shop.
    static constexpr int ShopOfferSize = 17;

    // `random` is the storage's, which hands a customer a random stored tool.
    ToolRentalState(Quillaret::Common::IFeatureLogger& logger, Blueprint::Stage1::IStageBP& stageBP,
                    AppData::Configs::ToolRentalConfig& config, const AppData::ToolRentalSO& asset,
                    App::SceneComponentSettings& sceneComponents, Upgrades::UpgradeState& upgradeState,
                    Tool::Factory& toolFactory, engine::random::IRandom& random);
    ~ToolRentalState() override;
    ToolRentalState(const ToolRentalState&) = delete;
    ToolRentalState& operator=(const ToolRentalState&) = delete;

    // Desks of the scene not yet in service: the scene settings' own list, in desk order.
    std::vector<std::shared_ptr<AppData::Entities::Cashier>>& AvailableCashiers;
    // Desks in service, in order of hiring.
    engine::rx::ReactiveCollection<std::shared_ptr<AppData::Entities::Cashier>> Cashiers;
    // Tools out with customers.
    ToolList Rented;

    // The tools on offer; refreshed as a whole.
    ToolList& ToolShop() { return _toolShop; }
    const ToolList& ToolShop() const override { return _toolShop; }
    AppData::Entities::ToolsStorage& ToolStorage() { return *_toolStorage; }
    const AppData::Entities::ToolsStorage& ToolStorage() const override { return *_toolStorage; }
    // Stored plus rented tools.
    const engine::rx::IReadOnlyReactiveProperty<std::int32_t>& ToolsOwned() const override {
        return _toolsOwned;
    }

    // Share of the rental's upgrade levels bought, 0 to 1.
    engine::rx::ReactiveProperty<float> UpgradeProgress{0.0f};
    // Whether another tool fits: fewer tools owned than the storage holds.
    engine::rx::ReactiveProperty<bool> CanAddStorageItem{false};
    // Since the stage scene was loaded.
    engine::rx::ReactiveProperty<std::int32_t> ToolsReturned{0};
    engine::rx::ReactiveProperty<std::int32_t> ToolsUsedByCustomers{0};

    // Recounts the tools owned and whether another one fits; the tool rules call it after every change
    // of the storage or of the rentals.
    void UpdateToolsOwned();

private:
    void RestoreTools(Blueprint::Stage1::IStageBP& stageBP, Tool::Factory& toolFactory);
    void RestoreCashiers(Blueprint::Stage1::IStageBP& stageBP);
    void WatchUpgradeProgress(const AppData::ToolRentalSO& asset);

    Quillaret::Common::IFeatureLogger& _logger;
    Upgrades::UpgradeState& _upgradeState;
    ToolList _toolShop;
    engine::rx::ReactiveProperty<std::int32_t> _toolsOwned{0};
    std::unique_ptr<AppData::Entities::ToolsStorage> _toolStorage;
    // Last, so they end before the values they write.
    engine::rx::Subscription _levelsChanged;
    engine::rx::Subscription _capacityChanged;
};

} // namespace App::ToolRental

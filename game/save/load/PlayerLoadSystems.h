#pragma once

#include "game/rules/IPlayerLoadSystems.h"

#include "engine/di/Inject.h"

namespace App::Save {

class LoadYardSystem;
class LoadCashiersSystem;
class LoadMarketplaceSystem;
class LoadPartsShopSystem;

// The start-of-stage loaders, run once in this order while the stage's GameState is built: the yard
// (the parts shop's queue finds its parts on the yard's vehicles), the checkout desks, the marketplace
// pickups, the parts shop.
class PlayerLoadSystems final : public IPlayerLoadSystems {
public:
    using Inject = engine::di::Inject<LoadYardSystem&, LoadCashiersSystem&, LoadMarketplaceSystem&,
                                      LoadPartsShopSystem&>;
    PlayerLoadSystems(LoadYardSystem& yard, LoadCashiersSystem& cashiers, LoadMarketplaceSystem& marketplace,
                      LoadPartsShopSystem& partsShop)
        : _yard(yard)
        , _cashiers(cashiers)
        , _marketplace(marketplace)
        , _partsShop(partsShop) {}

    void Execute() override;

private:
    LoadYardSystem& _yard;
    LoadCashiersSystem& _cashiers;
    LoadMarketplaceSystem& _marketplace;
    LoadPartsShopSystem& _partsShop;
};

} // namespace App::Save

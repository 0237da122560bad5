#pragma once

#include "engine/di/Inject.h"

namespace App::Save {

class LoadYardSystem;
class LoadCashiersSystem;
class LoadMarketplaceSystem;

// The start-of-stage loaders, run once in this order while the stage's GameState is built: the yard
// (the parts shop's queue finds its parts on the yard's vehicles), the checkout desks, the marketplace
// pickups. The parts shop's loader joins with the parts department.
class PlayerLoadSystems {
public:
    using Inject = engine::di::Inject<LoadYardSystem&, LoadCashiersSystem&, LoadMarketplaceSystem&>;
    PlayerLoadSystems(LoadYardSystem& yard, LoadCashiersSystem& cashiers, LoadMarketplaceSystem& marketplace)
        : _yard(yard)
        , _cashiers(cashiers)
        , _marketplace(marketplace) {}

    void Execute();

private:
    LoadYardSystem& _yard;
    LoadCashiersSystem& _cashiers;
    LoadMarketplaceSystem& _marketplace;
};

} // namespace App::Save

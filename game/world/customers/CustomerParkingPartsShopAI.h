#pragma once

#include "game/world/customers/CustomerParkingAI.h"

#include "engine/di/Inject.h"

namespace App::PartsShop {
class PartsShopState;
}

namespace App {

// A parts-shop customer's parking, in the parts shop's car park; there is parking only while the
// department has a part to sell. Its logger is its base's ("CustomerParkingAI").
class CustomerParkingPartsShopAI final : public CustomerParkingAI {
public:
    // Bindings given to the base reach this class too.
    using ConsumerBases = engine::di::Types<CustomerParkingAI>;

    using InitInject = engine::di::Inject<Junkyard::JunkyardState&, PartsShop::PartsShopState&>;
    // After CustomerParkingAI::Init: the free spots become the parts shop's car park's.
    void Init(Junkyard::JunkyardState& junkyardState, PartsShop::PartsShopState& partsShopState);

    // A free spot of the parts shop's car park, and a part in the department's storage.
    bool IsParkingAvailable() override;

private:
    PartsShop::PartsShopState* _partsShopState = nullptr;
};

} // namespace App

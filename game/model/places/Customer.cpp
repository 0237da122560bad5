/*
 * Settles at construction whether a customer comes on foot or by car and whether it shops at the
 * parts department. The order matters: the car roll comes first, the department choice may
 * override it, and the car is made last from the settled result. The visit chance is worked out
 * from storage and crowd alone, then decided by one roll.
 */
#include "game/model/places/Customer.h"

#include "game/model/configs/PartsShopConfig.h"
#include "game/model/places/IFreeParkingSpots.h"
#include "game/model/places/IPartsShopCustomers.h"
#include "game/model/places/IPartsShopStorage.h"
#include "game/model/vehicles/PartsStorage.h"
#include "game/shared/Consts.h"
#include "game/shared/IIdGenerator.h"

#include "engine/random/IRandom.h"

#include <algorithm>

namespace AppData::Entities {

Customer::Customer(App::IIdGenerator<std::int64_t>& idGenerator, Configs::PartsShopConfig& partsShopConfig,
                   IPartsShopStorage& partsShopState, IFreeParkingSpots& junkyardState,
                   IPartsShopCustomers& customerState, Entities::CustomerVehicle::Factory& vehicleFactory,
                   engine::random::IRandom& random)
    : Id(idGenerator.GenerateId()) {
    const bool lotHasRoom = junkyardState.HasFreeParkingSpots();
    // A full lot ends the test before the roll, so no random number is drawn for it.
    HasVehicle = lotHasRoom && random.Range(0, 100) < App::Consts::CustomerVehicleChance;
    PartsToBuy = random.Range(1, 5);
    PartsShop = CalcVisitPartsShopV2(partsShopConfig, partsShopState.PartStorage(),
                                     customerState.PartsShopCustomerCount(), random);
    if (PartsShop) {
        // A department shopper always comes by car; without room on its lot it does not shop there.
        HasVehicle = PartsShop = junkyardState.HasPartsShopFreeParkingSpots();
    }
    // Made last because the car's constructor copies PartsShop from this customer.
    if (HasVehicle) {
        CustomerVehicle = vehicleFactory.Create(*this);
    }
}

float Customer::VisitPartsShopChance(int partStorageContainers, int storedItems, int customers) {
    const float capacity = static_cast<float>(partStorageContainers) * App::Consts::MaxItemsPerContainer;
    // No storage to shop from, or nothing in it: nobody comes.
    if (!(capacity > 0.0f) || storedItems <= 0) {
        return 0.0f;
    }
    // With capacity 100, 50 items and 10 shoppers, crowd is 0.9 and the chance is (0.5 + 0.9) *
    // 0.5 * 75 = 52.5. With more shoppers than capacity crowd goes negative, hence the clamp on
    // the result.
    const float crowd = customers <= 0 ? 1.0f : 1.0f - static_cast<float>(customers) / capacity;
    const float chance = (static_cast<float>(storedItems) / capacity + crowd) * 0.5f *
                         static_cast<float>(App::Consts::MaxPartsShopVisitChance);
    return std::clamp(chance, 0.0f, static_cast<float>(App::Consts::MaxPartsShopVisitChance));
}

bool Customer::CalcVisitPartsShopV2(const Configs::PartsShopConfig& config, const PartsStorage& storage,
                                    int customers, engine::random::IRandom& random) {
    const float chance =
        VisitPartsShopChance(config.PartStorageContainers, storage.TotalItems.Value(), customers);
    // Returns before the roll, so a zero chance uses up no random number.
    if (chance <= 0.0f) {
        return false;
    }
    return random.Range(0.0f, 100.0f) < chance;
}

} // namespace AppData::Entities

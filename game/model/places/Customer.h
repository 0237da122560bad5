#pragma once

#include "game/model/places/CustomerVehicle.h"

#include "engine/di/Factory.h"
#include "engine/di/Inject.h"

#include <cstdint>
#include <memory>

namespace AppData::Configs {
class PartsShopConfig;
}

namespace AppData::Entities {

class IFreeParkingSpots;
class IPartsShopCustomers;
class IPartsShopStorage;
class PartsStorage;

// A customer: on foot or by car, picking parts in the yard or buying stored parts at the department.
// Its fields are settled when it is made and never change.
class Customer {
public:
    using Inject = engine::di::Inject<App::IIdGenerator<std::int64_t>&, Configs::PartsShopConfig&,
                                      IPartsShopStorage&, IFreeParkingSpots&, IPartsShopCustomers&,
                                      Entities::CustomerVehicle::Factory&, engine::random::IRandom&>;
    using Factory = engine::di::Factory<Customer>;

    Customer(App::IIdGenerator<std::int64_t>& idGenerator, Configs::PartsShopConfig& partsShopConfig,
             IPartsShopStorage& partsShopState, IFreeParkingSpots& junkyardState,
             IPartsShopCustomers& customerState, Entities::CustomerVehicle::Factory& vehicleFactory,
             engine::random::IRandom& random);
    Customer(const Customer&) = delete;
    Customer& operator=(const Customer&) = delete;

    std::int64_t Id = 0;
    bool HasVehicle = false;
    bool PartsShop = false;
    // 1 to 4.
    int PartsToBuy = 1;
    std::unique_ptr<Entities::CustomerVehicle> CustomerVehicle;

    // The chance in per cent (0 to 75) that a new customer shops at the parts department, from how full
    // the storage is and how many shoppers are there already.
    static float VisitPartsShopChance(int partStorageContainers, int storedItems, int customers);
    static bool CalcVisitPartsShopV2(const Configs::PartsShopConfig& config, const PartsStorage& storage,
                                     int customers, engine::random::IRandom& random);
};

} // namespace AppData::Entities

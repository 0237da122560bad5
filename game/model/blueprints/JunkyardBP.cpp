/*
 * Builds the junkyard's blueprint from nine feature assets and joins their upgrade lists into one.
 * The constructor checks each asset on its way into its member and then copies the lists in a
 * fixed order, so the lists are read after all nine assets are known to be present. The setters
 * later replace one asset each and leave the joined list as it was built.
 */
#include "game/model/blueprints/JunkyardBP.h"

#include "game/model/assets/AdvertisingSO.h"
#include "game/model/assets/BarnFindSO.h"
#include "game/model/assets/CheckoutSO.h"
#include "game/model/assets/MarketplaceSO.h"
#include "game/model/assets/ParkingSO.h"
#include "game/model/assets/PartsDepartmentSO.h"
#include "game/model/assets/ServiceAreaSO.h"
#include "game/model/assets/ToolRentalSO.h"
#include "game/model/assets/YardSO.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace Blueprint::Stage1 {

namespace {

// Takes the pointer by value and hands it on, so the check fits in the member initialisers and a
// null asset ends construction before the body dereferences it. The name goes into the message:
// "parking" gives "the junkyard needs its parking asset".
template <class T>
std::shared_ptr<T> Required(std::shared_ptr<T> asset, const char* name) {
    if (asset == nullptr) {
        throw std::invalid_argument(std::string("the junkyard needs its ") + name + " asset");
    }
    return asset;
}

// Copies the entries to the end and drops no duplicates: a list of three followed by a list of two
// gives five entries, the new ones at indexes 3 and 4. An empty source changes nothing.
void Append(AppData::UpgradeList& to, const AppData::UpgradeList& from) {
    to.insert(to.end(), from.begin(), from.end());
}

} // namespace

// Members are initialised in the order the class declares them, not in parameter order. With
// several assets missing, the exception therefore names the first one in member order: without a
// yard and a barn find, it names the barn find.
JunkyardBP::JunkyardBP(std::shared_ptr<AppData::BarnFindSO> barnFindBP,
                       std::shared_ptr<AppData::PartsDepartmentSO> partsDepartmentBP,
                       std::shared_ptr<AppData::ToolRentalSO> toolRentalBP,
                       std::shared_ptr<AppData::ServiceAreaSO> serviceAreaBP,
                       std::shared_ptr<AppData::ParkingSO> parkingLotBP,
                       std::shared_ptr<AppData::MarketplaceSO> marketplaceBP,
                       std::shared_ptr<AppData::YardSO> yardBP,
                       std::shared_ptr<AppData::CheckoutSO> checkoutBP,
                       std::shared_ptr<AppData::AdvertisingSO> advertisingBP)
    : _advertising(Required(std::move(advertisingBP), "advertising"))
    , _barnFind(Required(std::move(barnFindBP), "barn find"))
    , _checkout(Required(std::move(checkoutBP), "checkout"))
    , _marketplace(Required(std::move(marketplaceBP), "marketplace"))
    , _parking(Required(std::move(parkingLotBP), "parking"))
    , _partsDepartment(Required(std::move(partsDepartmentBP), "parts department"))
    , _serviceArea(Required(std::move(serviceAreaBP), "service area"))
    , _toolRental(Required(std::move(toolRentalBP), "tool rental"))
    , _yard(Required(std::move(yardBP), "yard")) {
    // The registry creates the feature upgrades in this order.
    Append(_allEntities, _yard->AllUpgrades);
    Append(_allEntities, _parking->AllUpgrades);
    Append(_allEntities, _serviceArea->AllUpgrades);
    Append(_allEntities, _partsDepartment->AllUpgrades);
    Append(_allEntities, _toolRental->AllUpgrades);
    Append(_allEntities, _checkout->AllUpgrades);
    Append(_allEntities, _marketplace->AllUpgrades);
    Append(_allEntities, _barnFind->AllUpgrades);
    Append(_allEntities, _advertising->AllUpgrades);
}

// A reference obtained earlier from the getter refers to this member, so it shows the new asset
// too. The null check is done in the constructor alone, here and in the setters below, so callers
// pass an asset to keep the getters non-null.
void JunkyardBP::SetAdvertisingUpgradeBP(std::shared_ptr<AppData::AdvertisingSO> value) {
    _advertising = std::move(value);
}
void JunkyardBP::SetBarnFindUpgradeBP(std::shared_ptr<AppData::BarnFindSO> value) {
    _barnFind = std::move(value);
}
void JunkyardBP::SetCheckoutUpgradeBP(std::shared_ptr<AppData::CheckoutSO> value) {
    _checkout = std::move(value);
}
void JunkyardBP::SetMarketplaceUpgradeBP(std::shared_ptr<AppData::MarketplaceSO> value) {
    _marketplace = std::move(value);
}
void JunkyardBP::SetParkingUpgradeBP(std::shared_ptr<AppData::ParkingSO> value) {
    _parking = std::move(value);
}
void JunkyardBP::SetPartsDepartmentUpgradeBP(std::shared_ptr<AppData::PartsDepartmentSO> value) {
    _partsDepartment = std::move(value);
}
void JunkyardBP::SetServiceAreaUpgradeBP(std::shared_ptr<AppData::ServiceAreaSO> value) {
    _serviceArea = std::move(value);
}
void JunkyardBP::SetToolRentalUpgradeBP(std::shared_ptr<AppData::ToolRentalSO> value) {
    _toolRental = std::move(value);
}
void JunkyardBP::SetYardUpgradeBP(std::shared_ptr<AppData::YardSO> value) {
    _yard = std::move(value);
}

} // namespace Blueprint::Stage1

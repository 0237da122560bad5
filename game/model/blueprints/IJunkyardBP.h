/*
 * Describes a holder through which code reads and replaces the upgrade assets of a stage's
 * features. Each feature has a getter and a setter for its shared asset, and the combined upgrade
 * list has its own pair. The list is set separately from the assets, so code that replaces an
 * asset has to consider the list too.
 */
#pragma once

#include "game/model/assets/FeatureAssetFields.h"

#include <memory>

namespace AppData {
// Forward declarations suffice for passing shared pointers; code that reads an asset's members
// must include that asset's header.
struct AdvertisingSO;
struct BarnFindSO;
struct CheckoutSO;
struct MarketplaceSO;
struct ParkingSO;
struct PartsDepartmentSO;
struct ServiceAreaSO;
struct ToolRentalSO;
struct YardSO;
} // namespace AppData

namespace Blueprint::Stage1 {

// The stage's nine feature upgrade assets and every upgrade they hold.
class IJunkyardBP {
public:
    virtual ~IJunkyardBP() = default;

    // The getters return a reference to the pointer, not a copy; copy it to keep the asset alive
    // beyond a later setter call.
    virtual const std::shared_ptr<AppData::AdvertisingSO>& AdvertisingUpgradeBP() const = 0;
    // Setters take the pointer by value, so a caller can move its own share of the ownership in.
    virtual void SetAdvertisingUpgradeBP(std::shared_ptr<AppData::AdvertisingSO> value) = 0;
    virtual const std::shared_ptr<AppData::BarnFindSO>& BarnFindUpgradeBP() const = 0;
    virtual void SetBarnFindUpgradeBP(std::shared_ptr<AppData::BarnFindSO> value) = 0;
    virtual const std::shared_ptr<AppData::CheckoutSO>& CheckoutUpgradeBP() const = 0;
    virtual void SetCheckoutUpgradeBP(std::shared_ptr<AppData::CheckoutSO> value) = 0;
    virtual const std::shared_ptr<AppData::MarketplaceSO>& MarketplaceUpgradeBP() const = 0;
    virtual void SetMarketplaceUpgradeBP(std::shared_ptr<AppData::MarketplaceSO> value) = 0;
    virtual const std::shared_ptr<AppData::ParkingSO>& ParkingUpgradeBP() const = 0;
    virtual void SetParkingUpgradeBP(std::shared_ptr<AppData::ParkingSO> value) = 0;
    virtual const std::shared_ptr<AppData::PartsDepartmentSO>& PartsDepartmentUpgradeBP() const = 0;
    virtual void SetPartsDepartmentUpgradeBP(std::shared_ptr<AppData::PartsDepartmentSO> value) = 0;
    virtual const std::shared_ptr<AppData::ServiceAreaSO>& ServiceAreaUpgradeBP() const = 0;
    virtual void SetServiceAreaUpgradeBP(std::shared_ptr<AppData::ServiceAreaSO> value) = 0;
    virtual const std::shared_ptr<AppData::ToolRentalSO>& ToolRentalUpgradeBP() const = 0;
    virtual void SetToolRentalUpgradeBP(std::shared_ptr<AppData::ToolRentalSO> value) = 0;
    virtual const std::shared_ptr<AppData::YardSO>& YardUpgradeBP() const = 0;
    virtual void SetYardUpgradeBP(std::shared_ptr<AppData::YardSO> value) = 0;
    // Every feature upgrade, in the order the registry creates them.
    virtual const AppData::UpgradeList& AllEntities() const = 0;
    // Takes the whole list at once, and the caller is responsible for its order.
    virtual void SetAllEntities(AppData::UpgradeList value) = 0;
};

} // namespace Blueprint::Stage1

/*
 * Holds one shared pointer per junkyard feature and one flat list of the features' upgrades, which
 * the constructor fills. Getters return references to the members, and each setter replaces just
 * its own member. After construction the feature pointers and the flat list are therefore
 * independent: code that swaps an asset and wants the list to follow has to set the list as well.
 * The types in the Inject alias stand in the same order as the constructor's parameters, and the
 * two must be changed together.
 */
#pragma once

#include "game/model/blueprints/IJunkyardBP.h"

#include "engine/di/Inject.h"

namespace Blueprint::Stage1 {

// Puts the feature assets together: AllEntities lists the features' upgrades yard, parking, service
// area, parts department, tool rental, checkout, marketplace, barn find, advertising.
class JunkyardBP final : public IJunkyardBP {
public:
    using Inject =
        engine::di::Inject<std::shared_ptr<AppData::BarnFindSO>, std::shared_ptr<AppData::PartsDepartmentSO>,
                           std::shared_ptr<AppData::ToolRentalSO>, std::shared_ptr<AppData::ServiceAreaSO>,
                           std::shared_ptr<AppData::ParkingSO>, std::shared_ptr<AppData::MarketplaceSO>,
                           std::shared_ptr<AppData::YardSO>, std::shared_ptr<AppData::CheckoutSO>,
                           std::shared_ptr<AppData::AdvertisingSO>>;
    // Throws std::invalid_argument when an asset is missing.
    JunkyardBP(std::shared_ptr<AppData::BarnFindSO> barnFindBP,
               std::shared_ptr<AppData::PartsDepartmentSO> partsDepartmentBP,
               std::shared_ptr<AppData::ToolRentalSO> toolRentalBP,
               std::shared_ptr<AppData::ServiceAreaSO> serviceAreaBP,
               std::shared_ptr<AppData::ParkingSO> parkingLotBP,
               std::shared_ptr<AppData::MarketplaceSO> marketplaceBP, std::shared_ptr<AppData::YardSO> yardBP,
               std::shared_ptr<AppData::CheckoutSO> checkoutBP,
               std::shared_ptr<AppData::AdvertisingSO> advertisingBP);

    // Returns the member itself, not a copy, which spares a reference-count change. A caller that
    // must keep this asset across a later set copies the pointer.
    const std::shared_ptr<AppData::AdvertisingSO>& AdvertisingUpgradeBP() const override {
        return _advertising;
    }
    // Gives up this object's share of the old asset, which is destroyed if nobody else holds it.
    void SetAdvertisingUpgradeBP(std::shared_ptr<AppData::AdvertisingSO> value) override;
    const std::shared_ptr<AppData::BarnFindSO>& BarnFindUpgradeBP() const override { return _barnFind; }
    void SetBarnFindUpgradeBP(std::shared_ptr<AppData::BarnFindSO> value) override;
    const std::shared_ptr<AppData::CheckoutSO>& CheckoutUpgradeBP() const override { return _checkout; }
    void SetCheckoutUpgradeBP(std::shared_ptr<AppData::CheckoutSO> value) override;
    const std::shared_ptr<AppData::MarketplaceSO>& MarketplaceUpgradeBP() const override {
        return _marketplace;
    }
    void SetMarketplaceUpgradeBP(std::shared_ptr<AppData::MarketplaceSO> value) override;
    const std::shared_ptr<AppData::ParkingSO>& ParkingUpgradeBP() const override { return _parking; }
    void SetParkingUpgradeBP(std::shared_ptr<AppData::ParkingSO> value) override;
    const std::shared_ptr<AppData::PartsDepartmentSO>& PartsDepartmentUpgradeBP() const override {
        return _partsDepartment;
    }
    void SetPartsDepartmentUpgradeBP(std::shared_ptr<AppData::PartsDepartmentSO> value) override;
    const std::shared_ptr<AppData::ServiceAreaSO>& ServiceAreaUpgradeBP() const override {
        return _serviceArea;
    }
    void SetServiceAreaUpgradeBP(std::shared_ptr<AppData::ServiceAreaSO> value) override;
    const std::shared_ptr<AppData::ToolRentalSO>& ToolRentalUpgradeBP() const override { return _toolRental; }
    void SetToolRentalUpgradeBP(std::shared_ptr<AppData::ToolRentalSO> value) override;
    const std::shared_ptr<AppData::YardSO>& YardUpgradeBP() const override { return _yard; }
    void SetYardUpgradeBP(std::shared_ptr<AppData::YardSO> value) override;
    // The reference stays valid while this object lives, but iterators into the list do not
    // survive a call to SetAllEntities.
    const AppData::UpgradeList& AllEntities() const override { return _allEntities; }
    // Takes the list as given, without sorting it or looking for duplicates. A StageBP built on
    // this junkyard reads the list through it, so its AllEntities and StageProgress use the new
    // list from the next call.
    void SetAllEntities(AppData::UpgradeList value) override { _allEntities = std::move(value); }

private:
    // Non-null once the constructor has finished, as are the other eight pointers. Ownership is
    // shared, so an asset lives at least until this object is destroyed or a setter replaces it.
    std::shared_ptr<AppData::AdvertisingSO> _advertising;
    std::shared_ptr<AppData::BarnFindSO> _barnFind;
    std::shared_ptr<AppData::CheckoutSO> _checkout;
    std::shared_ptr<AppData::MarketplaceSO> _marketplace;
    std::shared_ptr<AppData::ParkingSO> _parking;
    std::shared_ptr<AppData::PartsDepartmentSO> _partsDepartment;
    std::shared_ptr<AppData::ServiceAreaSO> _serviceArea;
    std::shared_ptr<AppData::ToolRentalSO> _toolRental;
    std::shared_ptr<AppData::YardSO> _yard;
    // Starts empty and is filled in the constructor's body, after the pointers above are set. It
    // holds copies of the assets' list entries, so a later change to an asset's AllUpgrades does
    // not show here.
    AppData::UpgradeList _allEntities;
};

} // namespace Blueprint::Stage1

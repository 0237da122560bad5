#pragma once

#include <memory>

namespace engine::content {
class ContentNode;
class IAssetResolver;
} // namespace engine::content

namespace AppData {

struct StageSO;
struct AdvertisingSO;
struct BarnFindSO;
struct CardsSO;
struct CheckoutSO;
struct MarketplaceSO;
struct ParkingSO;
struct PartsDepartmentSO;
struct ServiceAreaSO;
struct ToolRentalSO;
struct YardSO;
struct VehiclePartsSO;
struct StageMissionsSO;
struct YardManagerBotSO;
struct PartsDepartmentBotSO;
struct ToolRentalBotSO;
struct StageJunkVehiclesSO;
struct StageToolsSO;
struct TutorialSO;
struct StageMusicSO;

// The configuration assets of one stage scene, as its installer binds them.
struct StageAssets {
    std::shared_ptr<StageSO> Stage;
    std::shared_ptr<AdvertisingSO> Advertising;
    std::shared_ptr<BarnFindSO> BarnFind;
    std::shared_ptr<CardsSO> Cards;
    std::shared_ptr<CheckoutSO> Checkout;
    std::shared_ptr<MarketplaceSO> Marketplace;
    std::shared_ptr<ParkingSO> Parking;
    std::shared_ptr<PartsDepartmentSO> PartsDepartment;
    std::shared_ptr<ServiceAreaSO> ServiceArea;
    std::shared_ptr<ToolRentalSO> ToolRental;
    std::shared_ptr<YardSO> Yard;
    std::shared_ptr<VehiclePartsSO> Parts;
    std::shared_ptr<StageMissionsSO> Missions;
    std::shared_ptr<YardManagerBotSO> YardManagerBot;
    std::shared_ptr<PartsDepartmentBotSO> PartsDepartmentBot;
    std::shared_ptr<ToolRentalBotSO> ToolRentalBot;
    std::shared_ptr<StageJunkVehiclesSO> JunkVehicles;
    std::shared_ptr<StageToolsSO> Tools;
    // Optional: only a stage that teaches the game has one.
    std::shared_ptr<TutorialSO> Tutorial;
    // Optional: the stage's music clips; without it the stage plays the first stage's.
    std::shared_ptr<StageMusicSO> Music;

    // The checks that span several assets, with `fields` the installer's content (each problem names
    // the installer field it comes from): every asset is there; each upgrade name occurs once among
    // the features and the cards, since the registry and the save records key upgrades by name; and
    // every Upgrade or Card goal names an upgrade of this stage or one of its cards. Throws the
    // content error of the first problem.
    void Validate(const engine::content::ContentNode& fields) const;

    // Reads the assets from fields named as the members ("Stage", "Advertising"...) and validates them;
    // "Tutorial" and "Music" may be left out.
    static StageAssets Read(const engine::content::ContentNode& fields,
                            engine::content::IAssetResolver& assets);
};

} // namespace AppData

#pragma once

// The object templates the pools copy their views from, named as the pools ask for them. Each is
// optional: a pool whose template is not set makes its view on a bare object.

#include "engine/di/IInstaller.h"

#include <memory>
#include <optional>
#include <string_view>

namespace engine::content {
class Template;
}

namespace App {

// Templates of the stage scene's pools.
struct TemplateSettings {
    std::shared_ptr<engine::content::Template> MusicLayer;
    std::shared_ptr<engine::content::Template> EventSystem;
    std::shared_ptr<engine::content::Template> BuyCross;
    std::shared_ptr<engine::content::Template> EntityNotification;
    std::shared_ptr<engine::content::Template> Customer;
    std::shared_ptr<engine::content::Template> CheckoutCashier;
    std::shared_ptr<engine::content::Template> PartsShopCashier;
    std::shared_ptr<engine::content::Template> ToolRentalCashier;
    std::shared_ptr<engine::content::Template> Crusher;
    std::shared_ptr<engine::content::Template> ScrapCube;
    std::shared_ptr<engine::content::Template> BarnFind;
    std::shared_ptr<engine::content::Template> CustomerVehicle;
    std::shared_ptr<engine::content::Template> Forklift;
    std::shared_ptr<engine::content::Template> JunkVehicle;
    std::shared_ptr<engine::content::Template> ScrapVehicle;
    std::shared_ptr<engine::content::Template> TowTruck;
    std::shared_ptr<engine::content::Template> TrafficVehicle;

    using Slot = std::shared_ptr<engine::content::Template> TemplateSettings::*;
    // The pool slot of a template name ("Customer", "TowTruck", ...); none for an unknown name.
    static std::optional<Slot> SlotNamed(std::string_view name);
};

// Templates of the UI scene's pools.
struct UITemplateSettings {
    std::shared_ptr<engine::content::Template> ToastMessageUI;
    std::shared_ptr<engine::content::Template> CustomerProgressUI;
    std::shared_ptr<engine::content::Template> UI_Tutorial_Panel;
    std::shared_ptr<engine::content::Template> Line2D;
    std::shared_ptr<engine::content::Template> DailyRewardsUI;
    std::shared_ptr<engine::content::Template> DailyRewardItemUI;
    std::shared_ptr<engine::content::Template> RewardClaimedItemUI;
    std::shared_ptr<engine::content::Template> RewardClaimedUI;
    std::shared_ptr<engine::content::Template> RewardParticleUI;
    std::shared_ptr<engine::content::Template> UI_Missions_Panel;
    std::shared_ptr<engine::content::Template> UI_MissionGoal_Item;
    std::shared_ptr<engine::content::Template> UI_Mission_Item;
    std::shared_ptr<engine::content::Template> CardItemUI;
    std::shared_ptr<engine::content::Template> UpgradeItemUI;
    std::shared_ptr<engine::content::Template> UpgradePropertyUI;
    std::shared_ptr<engine::content::Template> UpgradesUI;
    std::shared_ptr<engine::content::Template> JunkBuyUI;
    std::shared_ptr<engine::content::Template> JunkPickupUI;
    std::shared_ptr<engine::content::Template> PartsShopUI;
    std::shared_ptr<engine::content::Template> PartPickItemUI;
    std::shared_ptr<engine::content::Template> PartStorageItemUI;
    std::shared_ptr<engine::content::Template> JunkVehiclePartUI;
    std::shared_ptr<engine::content::Template> ToolRentalUI;
    std::shared_ptr<engine::content::Template> ToolShopItemUI;
    std::shared_ptr<engine::content::Template> ToolStorageItemUI;
    std::shared_ptr<engine::content::Template> StageSelectionUI;
    std::shared_ptr<engine::content::Template> StageItem;

    using Slot = std::shared_ptr<engine::content::Template> UITemplateSettings::*;
    static std::optional<Slot> SlotNamed(std::string_view name);
};

// Binds the two records of the project settings as themselves, for the whole process.
class TemplateInstaller final : public engine::di::IInstaller {
public:
    TemplateSettings Templates;
    UITemplateSettings UITemplates;

    void InstallBindings(engine::di::Container& container) override;
};

} // namespace App

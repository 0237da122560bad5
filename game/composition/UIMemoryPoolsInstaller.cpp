#include "game/composition/UIMemoryPoolsInstaller.h"

#include "game/composition/PoolFromTemplate.h"
#include "game/composition/TemplateInstaller.h"
#include "game/screens/hud/ToastMessageContainerUI.h"
#include "game/screens/hud/ToastMessageUI.h"
#include "game/screens/marketplace/JunkBuyUI.h"
#include "game/screens/marketplace/JunkPickupUI.h"
#include "game/screens/tools/ToolRentalUI.h"
#include "game/screens/tools/ToolShopItemUI.h"
#include "game/screens/tools/ToolStorageItemUI.h"
#include "game/screens/upgrades/UpgradeItemDetailUI.h"
#include "game/screens/vehicle/JunkVehiclePartUI.h"
#include "game/screens/widgets/Line2D.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"

#include <string>

namespace App {

namespace {

engine::core::Transform* Under(engine::core::RectTransform* container) {
    return container != nullptr ? &container->Object().GetTransform() : nullptr;
}

template <class TView>
auto MakeFromUITemplate(engine::core::Scene& scene, UITemplateSettings::Slot slot, std::string objectName,
                        engine::core::RectTransform* parent) {
    return MakeFromTemplateOf<TView, UITemplateSettings>(scene, slot, "", std::move(objectName), Under(parent));
}

} // namespace

void UIMemoryPoolsInstaller::InstallBindings(engine::di::Container& container) {
    container.Bind<SceneUIContainerSettings>().FromInstance(UIContainers);
    auto& scene = GetScene();
    const auto& c = UIContainers;
    container.BindMemoryPool<Line2D::Pool>(MakeFromUITemplate<Line2D>(scene, &UITemplateSettings::Line2D, "", c.RootCanvas))
        .AsSingle();
    container
        .BindMemoryPool<UpgradeItemDetailUI::Pool>(
            MakeFromUITemplate<UpgradeItemDetailUI>(scene, &UITemplateSettings::UpgradesUI, "UpgradesUI", c.RootCanvas))
        .AsSingle();
    container
        .BindMemoryPool<UpgradeItemUI::Pool>(MakeFromUITemplate<UpgradeItemUI>(
            scene, &UITemplateSettings::UpgradeItemUI, "UpgradeItemUI", c.RootCanvas))
        .AsSingle();
    container
        .BindMemoryPool<UpgradePropertyUI::Pool>(MakeFromUITemplate<UpgradePropertyUI>(
            scene, &UITemplateSettings::UpgradePropertyUI, "UpgradePropertyUI", c.RootCanvas))
        .AsSingle();
    container
        .BindMemoryPool<ToastMessageUI::Pool>(MakeFromUITemplate<ToastMessageUI>(
            scene, &UITemplateSettings::ToastMessageUI, "ToastMessageUI", c.ToastMessageContainer))
        .AsSingle();
    // The toasts' container is the one of the UI scene.
    if (auto* toasts = scene.FindComponentOfType<ToastMessageContainerUI>(true)) {
        container.Bind<ToastMessageContainerUI>().FromInstance(*toasts);
    }
    // The marketplace screen moves its rows into its own lists.
    container
        .BindMemoryPool<JunkBuyUI::Pool>(
            MakeFromUITemplate<JunkBuyUI>(scene, &UITemplateSettings::JunkBuyUI, "JunkBuyUI", c.RootCanvas))
        .AsSingle();
    container
        .BindMemoryPool<JunkPickupUI::Pool>(MakeFromUITemplate<JunkPickupUI>(
            scene, &UITemplateSettings::JunkPickupUI, "JunkPickupUI", c.RootCanvas))
        .AsSingle();
    container
        .BindMemoryPool<JunkVehiclePartUI::Pool>(MakeFromUITemplate<JunkVehiclePartUI>(
            scene, &UITemplateSettings::JunkVehiclePartUI, "JunkVehiclePartUI", c.RootCanvas))
        .AsSingle();
    // The tool rental's panel is made once by the UI start-up, among the other panels; its rows move
    // into the shop's and the storage views' lists.
    container
        .BindMemoryPool<ToolRentalUI::Pool>(MakeFromUITemplate<ToolRentalUI>(
            scene, &UITemplateSettings::ToolRentalUI, "ToolRentalPanel", c.PanelContainer))
        .AsSingle();
    container
        .BindMemoryPool<ToolShopItemUI::Pool>(MakeFromUITemplate<ToolShopItemUI>(
            scene, &UITemplateSettings::ToolShopItemUI, "ToolShopItemUI", c.RootCanvas))
        .AsSingle();
    container
        .BindMemoryPool<ToolStorageItemUI::Pool>(MakeFromUITemplate<ToolStorageItemUI>(
            scene, &UITemplateSettings::ToolStorageItemUI, "ToolStorageItemUI", c.RootCanvas))
        .AsSingle();
}

} // namespace App

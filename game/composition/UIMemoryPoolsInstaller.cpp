/*
 * Registers with the container how each view of the UI scene is made: one memory pool per view
 * type, each with a factory that pairs a `UITemplateSettings` slot with an object name and a
 * parent taken from `UIContainers`. The small helpers turn those three into a factory, which a
 * pool runs only when it needs a new view. Two components that already stand in the scene are
 * bound as instances instead, and the daily panel's popup interface goes to an adapter over the
 * claim popup pool. No view is spawned here.
 */
#include "game/composition/UIMemoryPoolsInstaller.h"

#include "game/composition/PoolFromTemplate.h"
#include "game/composition/TemplateInstaller.h"
#include "game/screens/cards/CardItemUI.h"
#include "game/guided/missions/IMissionsLayout.h"
#include "game/guided/missions/UIRewardClaimedItem.h"
#include "game/guided/missions/UIRewardClaimedPanel.h"
#include "game/guided/missions/UIRewardParticleFX.h"
#include "game/guided/missions/UI_MissionGoal_Item.h"
#include "game/guided/missions/UI_Mission_Item.h"
#include "game/guided/missions/UI_Missions_Panel.h"
#include "game/guided/rewards/UIDailyRewardsPanel.h"
#include "game/guided/rewards/UIDayRewardItem.h"
#include "game/guided/rewards/IRewardClaimedPopup.h"
#include "game/guided/tutorial/UI_Tutorial_Panel.h"
#include "game/screens/hud/ToastMessageContainerUI.h"
#include "game/screens/hud/ToastMessageUI.h"
#include "game/screens/marketplace/JunkBuyUI.h"
#include "game/screens/marketplace/JunkPickupUI.h"
#include "game/screens/stages/StageItemComponent.h"
#include "game/screens/stages/StageSelectionUI.h"
#include "game/screens/parts/PartPickItemUI.h"
#include "game/screens/parts/PartStorageItemUI.h"
#include "game/screens/parts/PartsShopUI.h"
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

// The daily panel's popup: one taken from the claim popup pool for each claim.
class RewardClaimedPopups final : public IRewardClaimedPopup {
public:
    using Inject = engine::di::Inject<UIRewardClaimedPanel::Pool&>;
    // The container builds this class and learns from `Inject` what to pass, so the alias and the
    // constructor's parameter must change together.
    explicit RewardClaimedPopups(UIRewardClaimedPanel::Pool& pool)
        : _pool(pool) {}

    // The shared pointer is moved on into the pool. The spawned view is not kept, so this class
    // cannot close it again; its way back to the pool lies elsewhere.
    void Show(std::shared_ptr<AppData::Entities::Reward> reward) override { _pool.Spawn(std::move(reward)); }

private:
    // Held by reference and not owned, so the pool has to outlive this object.
    UIRewardClaimedPanel::Pool& _pool;
};

// Gives the transform that new views are parented to. A container that is not set yields a null
// parent, so the bindings still go through in a scene that leaves one out.
engine::core::Transform* Under(engine::core::RectTransform* container) {
    return container != nullptr ? &container->Object().GetTransform() : nullptr;
}

// Builds the factory a pool uses for a new `TView`. `slot` is a pointer to member: it says which
// field of `UITemplateSettings` to use and holds no template itself. Every slot has the same type,
// so nothing ties it to `TView`; passing another view's slot still compiles and gives the pool the
// wrong template.
template <class TView>
auto MakeFromUITemplate(engine::core::Scene& scene, UITemplateSettings::Slot slot, std::string objectName,
                        engine::core::RectTransform* parent) {
    // `Under` runs here, while binding, so the factory is given the parent known at this moment;
    // changing `UIContainers` later does not reach it.
    return MakeFromTemplateOf<TView, UITemplateSettings>(scene, slot, "", std::move(objectName), Under(parent));
}

} // namespace

// To add a view, give it a slot in `UITemplateSettings`, include its header and bind its pool here
// with a container as parent. For rows that a screen moves into its own list, that parent is only
// a starting place.
void UIMemoryPoolsInstaller::InstallBindings(engine::di::Container& container) {
    // Makes the same containers the pools below use as parents available by injection.
    container.Bind<SceneUIContainerSettings>().FromInstance(UIContainers);
    auto& scene = GetScene();
    // A reference to the component's own field, so its containers have to be filled in before this
    // method runs.
    const auto& c = UIContainers;
    container.BindMemoryPool<Line2D::Pool>(MakeFromUITemplate<Line2D>(scene, &UITemplateSettings::Line2D, "", c.RootCanvas))
        .AsSingle();
    // The slot and object name say `UpgradesUI` while the class is `UpgradeItemDetailUI`, so a
    // search for the class name alone does not lead to the template.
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
        // Bound only when the scene has one; otherwise this installer leaves the type unbound and
        // the rest of the method still runs.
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
    // The cards screen moves its rows into its list.
    container
        .BindMemoryPool<CardItemUI::Pool>(
            MakeFromUITemplate<CardItemUI>(scene, &UITemplateSettings::CardItemUI, "CardItemUI", c.RootCanvas))
        .AsSingle();
    container
        .BindMemoryPool<JunkVehiclePartUI::Pool>(MakeFromUITemplate<JunkVehiclePartUI>(
            scene, &UITemplateSettings::JunkVehiclePartUI, "JunkVehiclePartUI", c.RootCanvas))
        .AsSingle();
    // The stage selection panel and its cards; the panel moves the cards into its own list.
    container
        .BindMemoryPool<StageItemComponent::Pool>(MakeFromUITemplate<StageItemComponent>(
            scene, &UITemplateSettings::StageItem, "StageSelectItem", c.PanelContainer))
        .AsSingle();
    container
        .BindMemoryPool<StageSelectionUI::Pool>(MakeFromUITemplate<StageSelectionUI>(
            scene, &UITemplateSettings::StageSelectionUI, "StageSelectionUI", c.PanelContainer))
        .AsSingle();
    // The missions panel stands in the scene; its rows lay themselves out through it.
    if (auto* missions = scene.FindComponentOfType<UI_Missions_Panel>(true)) {
        // Bound under the interface, so the rows reach the panel without depending on its class.
        // As with the toasts, a scene without the panel gets no binding here.
        container.Bind<IMissionsLayout>().FromInstance(*missions);
    }
    // The objects of this pool are named `QuestItemUI` and those of the next `GoalItemUI`, unlike
    // their slots and classes.
    container
        .BindMemoryPool<UI_Mission_Item::Pool>(MakeFromUITemplate<UI_Mission_Item>(
            scene, &UITemplateSettings::UI_Mission_Item, "QuestItemUI", c.RootCanvas))
        .AsSingle();
    container
        .BindMemoryPool<UI_MissionGoal_Item::Pool>(MakeFromUITemplate<UI_MissionGoal_Item>(
            scene, &UITemplateSettings::UI_MissionGoal_Item, "GoalItemUI", c.RootCanvas))
        .AsSingle();
    // The daily rewards panel opens under the panels' container; it moves its day tiles into its own row.
    container
        .BindMemoryPool<UIDailyRewardsPanel::Pool>(MakeFromUITemplate<UIDailyRewardsPanel>(
            scene, &UITemplateSettings::DailyRewardsUI, "DailyRewardsUI", c.PanelContainer))
        .AsSingle();
    container
        .BindMemoryPool<UIDayRewardItem::Pool>(MakeFromUITemplate<UIDayRewardItem>(
            scene, &UITemplateSettings::DailyRewardItemUI, "DailyRewardItemUI", c.PanelContainer))
        .AsSingle();
    // The reward-claimed popup, its lines (moved into the popup) and the icons that fly from them.
    container
        .BindMemoryPool<UIRewardClaimedPanel::Pool>(MakeFromUITemplate<UIRewardClaimedPanel>(
            scene, &UITemplateSettings::RewardClaimedUI, "RewardClaimedUI", c.RewardClaimedContainer))
        .AsSingle();
    // Lines start in the same container as the popup, while the icons below get one of their own,
    // so an icon is not created as a child of the popup it flies from.
    container
        .BindMemoryPool<UIRewardClaimedItem::Pool>(MakeFromUITemplate<UIRewardClaimedItem>(
            scene, &UITemplateSettings::RewardClaimedItemUI, "RewardClaimedItem", c.RewardClaimedContainer))
        .AsSingle();
    container
        .BindMemoryPool<UIRewardParticleFX::Pool>(MakeFromUITemplate<UIRewardParticleFX>(
            scene, &UITemplateSettings::RewardParticleUI, "RewardParticle", c.RewardParticleContainer))
        .AsSingle();
    // Building the adapter needs `UIRewardClaimedPanel::Pool`, bound above in this container. One
    // shared adapter is enough, because it keeps no state besides the pool reference.
    container.Bind<IRewardClaimedPopup>().To<RewardClaimedPopups>().AsSingle();
    container
        .BindMemoryPool<UI_Tutorial_Panel::Pool>(MakeFromUITemplate<UI_Tutorial_Panel>(
            scene, &UITemplateSettings::UI_Tutorial_Panel, "TutorialPanel", c.RootCanvas))
        .AsSingle();
    // The parts department: its standing panel goes with the other panels; its queue and storage
    // views move their rows into their own lists.
    container
        .BindMemoryPool<PartsShopUI::Pool>(MakeFromUITemplate<PartsShopUI>(
            scene, &UITemplateSettings::PartsShopUI, "PartsShopPanel", c.PanelContainer))
        .AsSingle();
    container
        .BindMemoryPool<PartPickItemUI::Pool>(MakeFromUITemplate<PartPickItemUI>(
            scene, &UITemplateSettings::PartPickItemUI, "PartPickItemUI", c.RootCanvas))
        .AsSingle();
    container
        .BindMemoryPool<PartStorageItemUI::Pool>(MakeFromUITemplate<PartStorageItemUI>(
            scene, &UITemplateSettings::PartStorageItemUI, "PartStorageItemUI", c.RootCanvas))
        .AsSingle();
    // The tool rental's panel is made once by the UI start-up, among the other panels; its rows move
    // into the shop's and the storage views' lists.
    container
        .BindMemoryPool<ToolRentalUI::Pool>(MakeFromUITemplate<ToolRentalUI>(
            scene, &UITemplateSettings::ToolRentalUI, "ToolRentalPanel", c.PanelContainer))
        .AsSingle();
    // Shop rows and storage rows are separate pools with separate slots, so a row returned from
    // one list is not reused in the other.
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

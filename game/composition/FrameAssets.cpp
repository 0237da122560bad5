/*
 * Tells the engine's content system how to build the game's assets and components out of content
 * nodes. RegisterGameContentTypes is the way in: it registers asset and component types, partly
 * through the registration functions of the engine and the screens and partly with the readers
 * written here. Those readers are callbacks that copy fields into an object and ask the asset
 * resolver or the build context for what the fields refer to. The project settings get the most
 * checking: a value that breaks a rule is reported with Fail on the node concerned.
 */
#include "game/composition/FrameAssets.h"

#include "game/composition/GameConfigInstaller.h"
#include "game/composition/MainComponent.h"
#include "game/composition/MemoryPoolsInstaller.h"
#include "game/composition/StageInstaller.h"
#include "game/composition/TemplateInstaller.h"
#include "game/composition/UIMemoryPoolsInstaller.h"
#include "game/frame/CollectUISceneObjectsSystem.h"
#include "game/frame/EventSystemFix.h"
#include "game/frame/ManageUI.h"
#include "game/frame/ManagementClickAreaBehavior.h"
#include "engine/render/Outline.h"
#include "game/frame/UIState.h"
#include "game/model/assets/ModelAssets.h"
#include "game/model/assets/RewardItemSO.h"
#include "game/model/assets/StageAssets.h"
#include "game/model/assets/StageSO.h"
#include "game/model/layout/TrafficSpawnBehavior.h"
#include "game/records/SaveState.h"
#include "game/guided/rewards/RewardsContent.h"
#include "game/screens/ScreenContent.h"
#include "game/screens/barnfind/BarnFindScreenContent.h"
#include "game/screens/vehicle/VehicleScreenContent.h"
#include "game/screens/upgrades/UpgradesContent.h"
#include "game/screens/hud/HudContent.h"
#include "game/screens/marketplace/MarketplaceContent.h"
#include "game/screens/stages/StagesContent.h"
#include "game/screens/cards/CardsContent.h"
#include "game/screens/statistics/StatisticsContent.h"
#include "game/guided/tutorial/TutorialContent.h"
#include "game/screens/parts/PartsScreenContent.h"
#include "game/screens/tools/ToolRentalContent.h"
#include "game/screens/widgets/WidgetContent.h"
#include "game/guided/missions/MissionsContent.h"
#include "game/services/ads/IAdsManager.h"
#include "game/services/consent/IAppleTrackingManager.h"
#include "game/shared/IFeatureLogger.h"
#include "game/world/CameraControlComponent.h"
#include "game/world/WorldContent.h"
#include "game/world/audio/MusicPlayer.h"
#include "game/world/layout/SceneLayoutContent.h"
#include "game/world/yard/YardContent.h"

#include "engine/app/FrameClock.h"
#include "engine/async/Scheduler.h"
#include "engine/bt/BehaviorTreeAsset.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/camera/CameraComponentTypes.h"
#include "engine/compose/SceneContexts.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentNode.h"
#include "engine/content/Template.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsComponentTypes.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiComponentTypes.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace App {

namespace {

using engine::content::ComponentBuildContext;
using engine::content::ContentNode;


// Copies the four channels as they are, with no scaling.
engine::math::Color ReadColor(const ContentNode& fields, std::string_view key) {
    const glm::vec4 color = fields.GetColor(key);
    return {color.r, color.g, color.b, color.a};
}

// PartChances keep their order from the content. The two weighing flags may be left out and then
// count as false; the other fields are read with no default given here.
PartSettings ReadPartSettings(const ContentNode& node) {
    PartSettings settings;
    for (const ContentNode& chance : node.Get("PartChances").Items()) {
        settings.PartChances.push_back({ReadCondition(chance.Get("Type")), chance.GetFloat("Chance"),
                                        chance.GetBool("WeighedByQuality", false),
                                        chance.GetBool("WeighedByStageProgress", false)});
    }
    settings.DefaultPartCondition = ReadCondition(node.Get("DefaultPartCondition"));
    return settings;
}

using TemplateRef = std::shared_ptr<engine::content::Template>;

// Neither handler returns a value, so this relies on Fail not returning. Only something thrown
// that is not a std::exception reaches the Fail; a std::exception passes on with its own message.
TemplateRef ResolveTemplate(const ContentNode& value, engine::content::IAssetResolver& resolver) {
    try {
        return resolver.Resolve<engine::content::Template>(value);
    } catch (const std::exception&) {
        throw;
    } catch (...) {
        // A template that failed its own load already said why; say here which slot needed it.
        value.Fail("template " + value.AsAssetRef().Id + " is broken");
    }
}

// An optional group {"<slot>": {"asset": "<template>"}, ...}; a name no pool takes is a typo.
template <class TRecord>
void ReadTemplates(const ContentNode& settings, std::string_view group, TRecord& record,
                   engine::content::IAssetResolver& resolver) {
    // An absent group and a null one mean the same: the record keeps the templates it has.
    const auto found = settings.Find(group);
    if (!found || found->IsNull()) {
        return;
    }
    for (const std::string& key : found->Keys()) {
        const ContentNode value = found->Get(key);
        // SlotNamed maps the key to a pointer to a member of TRecord, which lets this one loop
        // fill any record type that offers such a lookup.
        const auto slot = TRecord::SlotNamed(key);
        // The name is checked before the value, so a misspelled key fails even when its value is
        // null. Fail must not return here, as the slot is dereferenced below.
        if (!slot) {
            value.Fail("no pool takes a template named " + key);
        }
        // Null leaves the slot as it was, so a slot can be listed without a template.
        if (!value.IsNull()) {
            record.*(*slot) = ResolveTemplate(value, resolver);
        }
    }
}

// Each group is looked up only among its own record's slot names, so a key under "Templates" is
// not tried against the UI ones.
void ReadObjectTemplates(const ContentNode& settings, TemplateInstaller& templates,
                         engine::content::IAssetResolver& resolver) {
    ReadTemplates(settings, "Templates", templates.Templates, resolver);
    ReadTemplates(settings, "UITemplates", templates.UITemplates, resolver);
}

// The callback builds a new GameConfigInstaller from the node and resolves the stages, rewards and
// templates it names on the way. The checks stop at the first broken rule, so a config that is
// returned has passed them all.
void RegisterProjectSettings(engine::content::AssetDatabase& assets) {
    assets.RegisterType<GameConfigInstaller>(
        "GameConfigInstaller", [](const ContentNode& node, engine::content::IAssetResolver& resolver) {
            auto config = std::make_shared<GameConfigInstaller>();
            config->Icon = node.GetString("Icon", "");
            config->Build.Version = node.Get("Build").GetString("Version");
            config->MainScene = node.GetString("MainScene");
            config->UIScene = node.GetString("UIScene");
            const ContentNode stages = node.Get("Stages");
            for (const ContentNode& stage : stages.Items()) {
                config->Stages.push_back(resolver.Resolve<AppData::StageSO>(stage));
            }
            // An empty list fails on the Stages node itself, as there is no entry to point at.
            if (config->Stages.empty()) {
                stages.Fail("at least one stage is needed");
            }
            config->Marketplace = ReadPartSettings(node.Get("Marketplace"));
            config->BarnFind = ReadPartSettings(node.Get("BarnFind"));
            const ContentNode colors = node.Get("Colors");
            // The values are assigned by position, so this order must match the order of the
            // members of Colors; swapping two would still compile and mix up the colours.
            config->Colors = {ReadColor(colors, "Scrap"), ReadColor(colors, "Poor"),
                              ReadColor(colors, "Good"), ReadColor(colors, "Excellent"),
                              ReadColor(colors, "New")};
            // The save keeps only how many rewards were claimed, so day n must be the n-th entry.
            const ContentNode dailyRewards = node.Get("DailyRewards");
            for (const ContentNode& entry : dailyRewards.Items()) {
                auto reward = resolver.Resolve<AppData::RewardItemSO>(entry);
                // The size before the push plus one is this entry's day: with two rewards stored,
                // the next must have Day 3. Gaps, repeats and a wrong order all fail this way,
                // while an empty list passes.
                const auto day = static_cast<std::int32_t>(config->DailyRewards.size()) + 1;
                if (reward->Day != day) {
                    entry.Fail("daily reward " + reward->ObjectName + " is entry " + std::to_string(day) +
                               " of the schedule but has Day " + std::to_string(reward->Day));
                }
                config->DailyRewards.push_back(std::move(reward));
            }
            const ContentNode offlineReward = node.Get("OfflineReward");
            config->OfflineReward = resolver.Resolve<AppData::RewardItemSO>(offlineReward);
            // Resolving only settles that the asset is a reward item; this check narrows it to the
            // one type allowed for offline earnings.
            if (config->OfflineReward->RewardType != AppData::RewardType::OfflineMoney) {
                offlineReward.Fail("offline earnings must be an OfflineMoney reward (RewardType 6)");
            }
            config->BigRewardMaxHours = node.GetInt("BigRewardMaxHours");
            // Zero is allowed. This value is read before OfflineMaxHours because that one is
            // measured against it.
            if (config->BigRewardMaxHours < 0) {
                node.Get("BigRewardMaxHours").Fail("the hours paid at the big rate cannot be negative");
            }
            // The member's own initial value serves as the default, so the number is kept in the
            // class alone.
            config->OfflineMaxHours = node.GetInt("OfflineMaxHours", config->OfflineMaxHours);
            // This tests the default as well as a given value. With BigRewardMaxHours 4, an
            // OfflineMaxHours of 3 fails and 4 passes. As the big-rate hours are not negative, the
            // maximum cannot be either.
            if (config->OfflineMaxHours < config->BigRewardMaxHours) {
                node.Get("OfflineMaxHours")
                    .Fail("the most offline hours paid cannot be fewer than BigRewardMaxHours");
            }
            config->TimeServerUrl = node.GetString("TimeServerUrl");
            // The template groups are read from the settings node itself, next to the stages and
            // colours, not from a node of their own.
            ReadObjectTemplates(node, config->ObjectTemplates, resolver);
            return config;
        });
}

} // namespace

// The strings passed along with the types below are the names the content uses, so they must stay
// as the content spells them even if a class is renamed.
void RegisterGameContentTypes(engine::content::ComponentRegistry& components,
                              engine::content::AssetDatabase& assets,
                              engine::compose::ComponentInjectors& injectors) {
    AppData::RegisterModelAssets(assets);
    RegisterProjectSettings(assets);

    engine::compose::RegisterSceneContext(components);
    engine::ui::RegisterUiComponents(components);
    engine::camera::RegisterCameraComponents(components);
    engine::physics::RegisterPhysicsComponents(components);
    RegisterSceneLayoutContent(components, injectors);
    RegisterYardContent(components, injectors);
    // The agents' behaviour trees (every task a tree may name; the loaded trees keep the task table
    // alive) and the content types of their templates.
    auto tasks = std::make_shared<engine::bt::TaskRegistry>();
    // The table is filled before its pointer is moved away on the next line; after that `tasks` is
    // null, so no further task can be added through it.
    RegisterWorldTasks(*tasks);
    engine::bt::RegisterBehaviorTreeAssets(assets, std::move(tasks));
    RegisterWorldContent(components, injectors);
    RegisterWidgetContent(components, injectors);

    // The scene containers are optional: an absent key leaves its pointer at its initial value.
    injectors.Register<MemoryPoolsInstaller>(
        components, "MemoryPoolsInstaller",
        [](MemoryPoolsInstaller& installer, const ContentNode& fields, ComponentBuildContext& context) {
            auto& settings = installer.SceneContainers;
            // `slot` refers to a field of the installer, not to a local, so the inner callback can
            // still store the transform if it runs after this lambda has returned. The content
            // names a whole object, and its Transform is taken from it.
            auto transform = [&context, &fields](std::string_view key, engine::core::Transform*& slot) {
                if (const auto value = fields.Find(key)) {
                    context.ObjectRef(*value, [&slot](engine::core::SceneObject& object) {
                        slot = &object.GetTransform();
                    });
                }
            };
            transform("CustomerSpawn", settings.CustomerSpawn);
            transform("TrafficContainer", settings.TrafficContainer);
            transform("Music", settings.Music);
            transform("Sound", settings.Sound);
            // This container is held as a RectTransform, so it goes through ComponentRef and not
            // through the helper above.
            if (const auto value = fields.Find("CustomerProgressContainer")) {
                context.ComponentRef(*value, settings.CustomerProgressContainer, "RectTransform");
            }
        });
    injectors.Register<UIMemoryPoolsInstaller>(
        components, "UIMemoryPoolsInstaller",
        [](UIMemoryPoolsInstaller& installer, const ContentNode& fields, ComponentBuildContext& context) {
            auto& c = installer.UIContainers;
            // Each row pairs a content key with the address of the installer field it fills, so a
            // new container needs one more row. The 13 must follow the number of rows: too small
            // does not compile, and too large leaves rows with an empty key and a null slot.
            const std::array<std::pair<std::string_view, engine::core::RectTransform**>, 13> slots{{
                {"PanelContainer", &c.PanelContainer},
                {"MainUIButtons", &c.MainUIButtons},
                {"ToastMessageContainer", &c.ToastMessageContainer},
                {"RewardClaimedContainer", &c.RewardClaimedContainer},
                {"RewardParticleContainer", &c.RewardParticleContainer},
                {"RootCanvas", &c.RootCanvas},
                {"ServiceAreaUpgradesContainer", &c.ServiceAreaUpgradesContainer},
                {"YardUpgradesContainer", &c.YardUpgradesContainer},
                {"ParkingUpgradesContainer", &c.ParkingUpgradesContainer},
                {"CheckoutUpgradesContainer", &c.CheckoutUpgradesContainer},
                {"MarketplaceUpgradesContainer", &c.MarketplaceUpgradesContainer},
                {"BarnFindUpgradesContainer", &c.BarnFindUpgradesContainer},
                {"AdvertisingUpgradesContainer", &c.AdvertisingUpgradesContainer},
            }};
            for (const auto& [key, slot] : slots) {
                // A container the content does not name is skipped and keeps its initial pointer.
                // `*slot` is the installer's own pointer, not a copy held by the table.
                if (const auto value = fields.Find(key)) {
                    context.ComponentRef(*value, *slot, "RectTransform");
                }
            }
        });
    RegisterScreenContent(components, injectors);
    RegisterBarnFindScreenContent(components, injectors);
    RegisterVehicleScreenContent(components, injectors);
    RegisterUpgradesContent(components, injectors);
    RegisterHudContent(components, injectors);
    RegisterMarketplaceContent(components, injectors);
    RegisterStagesContent(components, injectors);
    RegisterStatisticsContent(components, injectors);
    RegisterCardsContent(components, injectors);
    RegisterMissionsContent(components, injectors);
    RegisterRewardsContent(components, injectors);
    RegisterTutorialContent(components, injectors);
    RegisterPartsScreenContent(components, injectors);
    RegisterToolRentalContent(components, injectors);
    injectors.Register<ManagementClickAreaBehavior>(
        components, "ManagementClickAreaBehavior",
        [](ManagementClickAreaBehavior& area, const ContentNode& fields, ComponentBuildContext& context) {
            area.Type = ReadInterfaceType(fields);
            // The outline is optional; without the key the area keeps its initial Outline.
            if (const auto outline = fields.Find("Outline")) {
                context.ComponentRef(*outline, area.Outline, "Outline");
            }
            // Without these two fields the stored position is the origin and the zoom 0.
            area.CameraCenterPosition = fields.GetVec3("CameraCenterPosition", glm::vec3(0.0f));
            area.Zoom = fields.GetInt("Zoom", 0);
        });
    // Registered with `components` directly, unlike its neighbours, so no entry for it goes
    // through `injectors` here.
    components.Register<TrafficSpawnBehavior>("TrafficSpawnBehavior");
    injectors.Register<MusicPlayer>(components, "MusicPlayer");
    injectors.Register<CameraControlComponent>(components, "CameraControlComponent");
    injectors.Register<EventSystemFix>(components, "EventSystemFix");
    // No content name and no reader are given here, unlike for the game's own components around
    // it.
    injectors.Register<engine::ui::EventSystem>();
    injectors.Register<StageInstaller>(
        components, "StageInstaller",
        [](StageInstaller& installer, const ContentNode& fields, ComponentBuildContext& context) {
            // Two forms are accepted. With "Assets" the stage comes out of that asset and a
            // "Stage" field beside it is ignored; without it "Stage" is resolved directly and
            // installer.Assets keeps its initial value.
            if (const auto assets = fields.Find("Assets")) {
                installer.Assets = context.Asset<AppData::StageAssets>(*assets);
                installer.Stage = installer.Assets->Stage;
            } else {
                installer.Stage = context.Asset<AppData::StageSO>(fields.Get("Stage"));
            }
        });
    injectors.Register<MainComponent>(
        components, "MainComponent",
        [](MainComponent& main, const ContentNode& fields, ComponentBuildContext& context) {
            // Get is used here instead of Find, so unlike the optional containers above there is
            // no branch for a key left out.
            context.ComponentRef(fields.Get("LoadingSlider"), main.LoadingSlider, "Slider");
            context.ComponentRef(fields.Get("CanvasGroup"), main.CanvasGroup, "CanvasGroup");
            // The camera is held as a scene object, not as one of its components. The callback
            // captures `main` by reference, so the component must still exist when it runs.
            context.ObjectRef(fields.Get("Camera"),
                              [&main](engine::core::SceneObject& camera) { main.Camera = &camera; });
        });
}

} // namespace App

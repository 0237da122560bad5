#include "game/composition/MemoryPoolsInstaller.h"

#include "game/composition/TemplateInstaller.h"
#include "game/frame/SettingsState.h"
#include "game/frame/TickTimer.h"
#include "game/frame/TimeStepLoop.h"
#include "game/world/BuyCrossBehavior.h"
#include "game/world/CustomerComponent.h"
#include "game/world/EntityNotification.h"
#include "game/world/audio/GameSoundBehavior.h"
#include "game/world/audio/MusicLayerBehavior.h"
#include "game/world/barnfind/BarnFindBehavior.h"
#include "game/world/crusher/CrusherComponent.h"
#include "game/world/crusher/ScrapCubeComponent.h"
#include "game/world/forklift/ForkliftBehavior.h"
#include "game/world/towtruck/TowTruckBehavior.h"
#include "game/world/traffic/ScrapVehicleBehavior.h"
#include "game/world/traffic/TrafficVehicle.h"
#include "game/world/yard/CashierComponent.h"
#include "game/world/yard/JunkVehicleBehavior.h"
// World views includes
#include "game/world/customers/CustomerVehicleComponent.h"
#include "game/world/feedback/progress/ProgressComponentUI.h"

#include "engine/app/FixedStepClock.h"
#include "engine/compose/SceneContexts.h"
#include "engine/content/Template.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/pools/SceneViewMakers.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace App {

namespace {

using TemplateSlot = std::shared_ptr<engine::content::Template> TemplateSettings::*;

// The scene's own parent when it has one, else the named group (none: the top of the scene).
engine::core::Transform* PoolParent(engine::core::Scene& scene, engine::core::Transform* parent,
                                    const std::string& groupName) {
    if (parent != nullptr || groupName.empty()) {
        return parent;
    }
    return &engine::pools::FindOrCreateGroup(scene, groupName).GetTransform();
}

// The pool's view from its object template when the project sets one, else on a bare object; in
// both cases named and grouped as the pool says. The template's other components are injected by
// their registered injectors before they wake; the view itself is injected by the pool's context.
template <class TView>
std::function<engine::di::MadeView<TView>(engine::di::Container&)>
MakeFromTemplate(engine::core::Scene& scene, TemplateSlot slot, std::string groupName,
                 std::string objectName = {}, engine::core::Transform* parent = nullptr) {
    return [&scene, slot, parent, groupName, objectName](engine::di::Container& container) {
        engine::core::Transform* under = PoolParent(scene, parent, groupName);
        const auto* templates = container.TryResolve<TemplateSettings>();
        const engine::content::Template* source = templates != nullptr ? (templates->*slot).get() : nullptr;
        if (source == nullptr) {
            auto& object = scene.CreateObject(objectName.empty() ? "GameObject" : objectName, under);
            TView& view = object.template AddComponent<TView>();
            container.InjectInto(view);
            return engine::di::MadeView<TView>::OwnedElsewhere(view);
        }
        const auto* injectors = container.TryResolve<engine::compose::ComponentInjectors>();
        std::vector<TView*> views;
        engine::core::SceneObject& object = source->Instantiate(
            scene, under, [&container, injectors, &views](engine::core::Component& component) {
                if (auto* view = dynamic_cast<TView*>(&component)) {
                    views.push_back(view);
                } else if (injectors != nullptr) {
                    injectors->Inject(container, component);
                }
            });
        if (!objectName.empty()) {
            object.SetName(objectName);
        }
        TView* view = object.GetComponent<TView>();
        if (view == nullptr) {
            // A template made only of looks gets its view added, as a bare object would.
            view = &object.AddComponent<TView>();
            views.push_back(view);
        }
        for (TView* each : views) {
            container.InjectInto(*each, engine::di::InjectTarget::Of(each->Object()));
        }
        return engine::di::MadeView<TView>::OwnedElsewhere(*view);
    };
}

} // namespace

void MemoryPoolsInstaller::InstallBindings(engine::di::Container& container) {
    container.Bind<SceneContainerSettings>().FromInstance(SceneContainers);
    auto& scene = GetScene();
    container.BindMemoryPool<TickTimer::Pool>(engine::pools::MakeOnNewObject<TickTimer>(scene, "TickTimers"))
        .AsSingle();
    container
        .BindMemoryPool<TimeStepLoop::Pool>(
            engine::pools::MakeOnNewObject<TimeStepLoop>(scene, "TimeStepLoops"))
        .AsSingle();
    // Each view comes from the project's template of its pool; without one it is a bare object.
    container
        .BindMemoryPool<ScrapCubeComponent::Pool>(MakeFromTemplate<ScrapCubeComponent>(
            scene, &TemplateSettings::ScrapCube, "ScrapCubes", "ScrapCube"))
        .As<AppData::Entities::IScrapCubeViews>()
        .AsSingle();
    container
        .BindMemoryPool<BarnFindBehavior::Pool>(MakeFromTemplate<BarnFindBehavior>(
            scene, &TemplateSettings::BarnFind, "BarnFindTrucks", "BarnFind"))
        .AsSingle();
    // Customers and scrap trucks: the customer facade (activities, path follower, car) joins with the
    // world's content.
    container
        .BindMemoryPool<CustomerComponent::Pool>(
            MakeFromTemplate<CustomerComponent>(scene, &TemplateSettings::Customer, "Customers", "Customer"))
        .AsSingle();
    container
        .BindMemoryPool<ScrapVehicleBehavior::Pool>(MakeFromTemplate<ScrapVehicleBehavior>(
            scene, &TemplateSettings::ScrapVehicle, "", "ScrapVehicle"))
        .As<AppData::Entities::IScrapVehicleViews>()
        .AsSingle();
    // Scene managers and traffic: the forklift and tow-truck facades (activities, path followers)
    // join with the world's content.
    container
        .BindMemoryPool<EntityNotification::Pool>(MakeFromTemplate<EntityNotification>(
            scene, &TemplateSettings::EntityNotification, "", "EntityNotification"))
        .As<IEntityNotifications>()
        .AsSingle();
    container
        .BindMemoryPool<CrusherComponent::Pool>(
            MakeFromTemplate<CrusherComponent>(scene, &TemplateSettings::Crusher, "Crushers", "Crusher"))
        .AsSingle();
    container
        .BindMemoryPool<TrafficVehicle::Pool>(
            MakeFromTemplate<TrafficVehicle>(scene, &TemplateSettings::TrafficVehicle, "TrafficContainer",
                                             "TrafficVehicle", SceneContainers.TrafficContainer))
        .As<AppData::Entities::ITrafficVehicleViews>()
        .AsSingle();
    container
        .BindMemoryPool<ForkliftBehavior::Pool>(
            MakeFromTemplate<ForkliftBehavior>(scene, &TemplateSettings::Forklift, "Forklifts", "Forklift"))
        .AsSingle();
    container
        .BindMemoryPool<TowTruckBehavior::Pool>(
            MakeFromTemplate<TowTruckBehavior>(scene, &TemplateSettings::TowTruck, "TowTrucks", "TowTruck"))
        .AsSingle();
    container
        .BindMemoryPool<CashierComponent::CheckoutPool>(MakeFromTemplate<CashierComponent>(
            scene, &TemplateSettings::CheckoutCashier, "Checkout_Cashiers"))
        .AsSingle();
    container
        .BindMemoryPool<CashierComponent::PartsShopPool>(MakeFromTemplate<CashierComponent>(
            scene, &TemplateSettings::PartsShopCashier, "PartsShop_Cashiers"))
        .AsSingle();
    container
        .BindMemoryPool<CashierComponent::ToolRentalPool>(MakeFromTemplate<CashierComponent>(
            scene, &TemplateSettings::ToolRentalCashier, "ToolRental_Cashiers"))
        .AsSingle();
    container
        .BindMemoryPool<BuyCrossBehavior::Pool>(
            MakeFromTemplate<BuyCrossBehavior>(scene, &TemplateSettings::BuyCross, "BuyCrosses"))
        .AsSingle();
    // Sound and music: each pooled sound is its own object under the scene's "Sound" parent; a music
    // layer may come from its template, under "Music".
    container
        .BindMemoryPool<GameSoundBehavior::Pool>(
            engine::pools::MakeOnNewObject<GameSoundBehavior>(scene, "Sound", "GameSoundBehavior"))
        .AsSingle();
    container
        .BindMemoryPool<MusicLayerBehavior::Pool>(
            MakeFromTemplate<MusicLayerBehavior>(scene, &TemplateSettings::MusicLayer, "Music", "MusicLayer"))
        .AsSingle();
    container
        .BindMemoryPool<JunkVehicleBehavior::Pool>(MakeFromTemplate<JunkVehicleBehavior>(
            scene, &TemplateSettings::JunkVehicle, "JunkVehicles", "JunkVehicle"))
        .AsSingle();
    container
        .BindMemoryPool<CustomerVehicleComponent::Pool>(MakeFromTemplate<CustomerVehicleComponent>(
            scene, &TemplateSettings::CustomerVehicle, "TrafficContainer", "CustomerVehicle",
            SceneContainers.TrafficContainer))
        .AsSingle();
    // World views
    // The customers' progress bars: under the scene's progress container when it has one.
    container
        .BindMemoryPool<ProgressComponentUI::Pool>(
            [&scene, progress = SceneContainers.CustomerProgressContainer](engine::di::Container& owner) {
                engine::core::Transform* under =
                    PoolParent(scene, progress != nullptr ? &progress->Object().GetTransform() : nullptr,
                               "CustomerProgress");
                auto& bar =
                    scene.CreateObject("ProgressComponentUI", under).AddComponent<ProgressComponentUI>();
                owner.InjectInto(bar);
                return engine::di::MadeView<ProgressComponentUI>::OwnedElsewhere(bar);
            })
        .AsSingle();
}

} // namespace App

/*
 * Binds a memory pool for each kind of view a scene reuses, and gives each pool a recipe for
 * making a new view. There are three recipes: a component on a new object, an object built from a
 * slot of the project's templates, and a hand-written one for the progress bars. Installing only
 * stores these recipes with their scene, names and parents; a view comes into being when a pool
 * runs its recipe. Some pools are also bound under an interface, so that their users need not know
 * the view's class.
 */
#include "game/composition/MemoryPoolsInstaller.h"

#include "game/composition/PoolFromTemplate.h"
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

// Fixes the settings type, so a call names only the view, the slot and the labels. The slot is a
// choice of member in TemplateSettings and not a template, so no template is read at this point.
// Slots share one type, which means the compiler does not notice a slot paired with the wrong
// view; check the pair by hand when adding a pool.
template <class TView>
auto MakeFromTemplate(engine::core::Scene& scene, TemplateSettings::Slot slot, std::string groupName,
                      std::string objectName = {}, engine::core::Transform* parent = nullptr) {
    return MakeFromTemplateOf<TView, TemplateSettings>(scene, slot, std::move(groupName), std::move(objectName),
                                                      parent);
}

} // namespace

// SceneContainers must be filled before this runs. The traffic and progress containers are read
// during the call and passed on as plain pointers, so setting them later does not move a pool to
// another parent.
void MemoryPoolsInstaller::InstallBindings(engine::di::Container& container) {
    container.Bind<SceneContainerSettings>().FromInstance(SceneContainers);
    // The recipes below are tied to this scene, so the pools must not be asked for new views once
    // it is gone.
    auto& scene = GetScene();
    // Timers take no template slot: each is just a component on an object made for it, grouped
    // under the given name.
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
    // Bound under the pool type alone, so its users have to name BarnFindBehavior::Pool. Pools
    // that add As can be requested through the interface too, and AsSingle keeps both requests on
    // one pool.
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
    // The only template pool besides the customers' vehicles that is given a parent: the scene's
    // own traffic container. If that is null, the call is the same as leaving the parent out, and
    // just the group name remains.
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
    // The three cashier pools make the same view class. What keeps them apart is the nested pool
    // type, which tells users which one they get, and the slot, which picks the look; both have to
    // change together. Their object name is left at its empty default.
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
        .As<IInterfaceSounds>()
        .AsSingle();
    container
        .BindMemoryPool<MusicLayerBehavior::Pool>(
            MakeFromTemplate<MusicLayerBehavior>(scene, &TemplateSettings::MusicLayer, "Music", "MusicLayer"))
        .AsSingle();
    container
        .BindMemoryPool<JunkVehicleBehavior::Pool>(MakeFromTemplate<JunkVehicleBehavior>(
            scene, &TemplateSettings::JunkVehicle, "JunkVehicles", "JunkVehicle"))
        .AsSingle();
    // Passes the same group and parent as the traffic pool, so that customers' cars and passing
    // traffic are placed together in the scene.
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
                // Worked out each time a bar is made, not at install; only the pointer to the
                // progress container was fixed then. The null test comes first because the
                // container's object can be asked for its transform only if there is one.
                engine::core::Transform* under =
                    PoolParent(scene, progress != nullptr ? &progress->Object().GetTransform() : nullptr,
                               "CustomerProgress");
                // The bar needs no template: a new object with this one component is enough, and
                // it belongs to the scene.
                auto& bar =
                    scene.CreateObject("ProgressComponentUI", under).AddComponent<ProgressComponentUI>();
                // A component added by hand has had no injection, so the pool's container supplies
                // its dependencies before the pool receives it.
                owner.InjectInto(bar);
                // The scene's object holds the component, so the pool is told that it only borrows
                // the view and must not delete it.
                return engine::di::MadeView<ProgressComponentUI>::OwnedElsewhere(bar);
            })
        .AsSingle();
}

} // namespace App

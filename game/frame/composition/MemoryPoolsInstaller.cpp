/*
 * Fills the container with the stage's memory pools, one binding per pool type, covering timers,
 * world objects, cashiers, sounds and music. Each binding hands its pool a maker that builds a
 * component on a new object in this scene, mostly under a named group. The traffic vehicle maker
 * is written out in full because its parent can come from the scene's settings. It also shows the
 * order a maker follows: create the object, add the component, inject it, then return it as a
 * view.
 */
#include "game/frame/composition/MemoryPoolsInstaller.h"

#include "game/frame/TickTimer.h"
#include "game/frame/TimeStepLoop.h"
#include "game/rules/SettingsState.h"
#include "game/world/BarnFindTruckBehavior.h"
#include "game/world/BuyCrossBehavior.h"
#include "game/world/CashierComponent.h"
#include "game/world/CrusherComponent.h"
#include "game/world/CustomerComponent.h"
#include "game/world/EntityNotification.h"
#include "game/world/ForkliftBehavior.h"
#include "game/world/ScrapCubeComponent.h"
#include "game/world/ScrapVehicleBehavior.h"
#include "game/world/TowTruckBehavior.h"
#include "game/world/TrafficVehicle.h"
#include "game/world/audio/GameSoundBehavior.h"
#include "game/world/audio/MusicLayerBehavior.h"
// World views includes

#include "engine/app/FixedStepClock.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/pools/SceneViewMakers.h"

namespace App {

void MemoryPoolsInstaller::InstallBindings(engine::di::Container& container) {
    // The settings are bound as an existing instance, so other classes can have the scene's
    // containers injected. The traffic maker further down reads the same settings directly.
    container.Bind<SceneContainerSettings>().FromInstance(SceneContainers);
    // The makers are given this scene now but create their objects in it later, so the scene must
    // still exist whenever a pool makes a new item.
    auto& scene = GetScene();
    container.BindMemoryPool<TickTimer::Pool>(engine::pools::MakeOnNewObject<TickTimer>(scene, "TickTimers"))
        .AsSingle();
    container
        .BindMemoryPool<TimeStepLoop::Pool>(
            engine::pools::MakeOnNewObject<TimeStepLoop>(scene, "TimeStepLoops"))
        .AsSingle();
    // The views' templates join with the world's content; until then each view is a bare object.
    container
        .BindMemoryPool<ScrapCubeComponent::Pool>(
            engine::pools::MakeOnNewObject<ScrapCubeComponent>(scene, "ScrapCubes", "ScrapCube"))
        .AsSingle();
    container
        .BindMemoryPool<BarnFindTruckBehavior::Pool>(
            engine::pools::MakeOnNewObject<BarnFindTruckBehavior>(scene, "BarnFindTrucks", "BarnFind"))
        .AsSingle();
    // Customers and scrap trucks: the customer facade (activities, path follower, car) joins with the
    // world's content.
    container
        .BindMemoryPool<CustomerComponent::Pool>(
            engine::pools::MakeOnNewObject<CustomerComponent>(scene, "Customers", "Customer"))
        .AsSingle();
    container
        .BindMemoryPool<ScrapVehicleBehavior::Pool>(
            engine::pools::MakeOnNewObject<ScrapVehicleBehavior>(scene, "", "ScrapVehicle"))
        .AsSingle();
    // Scene managers and traffic: the forklift and tow-truck facades (activities, path followers)
    // and the views' templates join with the world's content.
    container
        .BindMemoryPool<EntityNotification::Pool>(
            engine::pools::MakeOnNewObject<EntityNotification>(scene, "", "EntityNotification"))
        .AsSingle();
    container
        .BindMemoryPool<CrusherComponent::Pool>(
            engine::pools::MakeOnNewObject<CrusherComponent>(scene, "Crushers", "Crusher"))
        .AsSingle();
    // The traffic container pointer is copied when the binding is made, so a later change to the
    // setting does not reach this maker. Inside the lambda the name container means that transform
    // and no longer the dependency container, which arrives as the pool parameter.
    container
        .BindMemoryPool<TrafficVehicle::Pool>(
            [&scene, container = SceneContainers.TrafficContainer](engine::di::Container& pool) {
                // A captured copy is const inside the lambda, so a separate local is needed to
                // take the fallback parent.
                engine::core::Transform* parent = container;
                if (parent == nullptr) {
                    // Without a configured container, the vehicles go under a group object. It is
                    // looked up for each new vehicle, so nothing is created for it at install
                    // time.
                    parent = &engine::pools::FindOrCreateGroup(scene, "TrafficContainer").GetTransform();
                }
                // The component has to exist on its object before it can be injected, so both are
                // made first.
                auto& car = scene.CreateObject("TrafficVehicle", parent).AddComponent<TrafficVehicle>();
                // Dependencies come from the container passed to the maker, not from the one used
                // to declare the binding.
                pool.InjectInto(car);
                // The scene created the object, so the view is marked as owned elsewhere and the
                // pool does not count as its owner.
                return engine::di::MadeView<TrafficVehicle>::OwnedElsewhere(car);
            })
        .AsSingle();
    container
        .BindMemoryPool<ForkliftBehavior::Pool>(
            engine::pools::MakeOnNewObject<ForkliftBehavior>(scene, "Forklifts", "Forklift"))
        .AsSingle();
    container
        .BindMemoryPool<TowTruckBehavior::Pool>(
            engine::pools::MakeOnNewObject<TowTruckBehavior>(scene, "TowTrucks", "TowTruck"))
        .AsSingle();
    // The three cashier pools hold the same component type. Their separate pool types keep the
    // bindings apart, so a class asks for the cashiers of one place by naming that pool, and each
    // pool has its own group in the scene.
    container
        .BindMemoryPool<CashierComponent::CheckoutPool>(
            engine::pools::MakeOnNewObject<CashierComponent>(scene, "Checkout_Cashiers"))
        .AsSingle();
    container
        .BindMemoryPool<CashierComponent::PartsShopPool>(
            engine::pools::MakeOnNewObject<CashierComponent>(scene, "PartsShop_Cashiers"))
        .AsSingle();
    container
        .BindMemoryPool<CashierComponent::ToolRentalPool>(
            engine::pools::MakeOnNewObject<CashierComponent>(scene, "ToolRental_Cashiers"))
        .AsSingle();
    container
        .BindMemoryPool<BuyCrossBehavior::Pool>(
            engine::pools::MakeOnNewObject<BuyCrossBehavior>(scene, "BuyCrosses"))
        .AsSingle();
    // Sound and music: each pooled sound and music layer is its own object under the scene's
    // "Sound" and "Music" parents.
    container
        .BindMemoryPool<GameSoundBehavior::Pool>(
            engine::pools::MakeOnNewObject<GameSoundBehavior>(scene, "Sound", "GameSoundBehavior"))
        .AsSingle();
    container
        .BindMemoryPool<MusicLayerBehavior::Pool>(
            engine::pools::MakeOnNewObject<MusicLayerBehavior>(scene, "Music", "MusicLayer"))
        .AsSingle();
    // World views
}

} // namespace App

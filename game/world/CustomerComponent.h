#pragma once

#include "game/frame/TimeStepLoop.h"
#include "game/world/agents/BehaviorEntity.h"
#include "game/world/agents/IWalkerModels.h"
#include "game/world/customers/CustomerVehicleComponent.h"

#include "engine/di/Inject.h"
#include "engine/di/MemoryPool.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace AppData::Entities {
class Customer;
}
namespace Quillaret::Common {
class IFeatureLogger;
}
namespace engine::bt {
class TreeRunner;
}
namespace engine::core {
class SceneObject;
}
namespace engine::di {
class Container;
}
namespace engine::mediator {
class Mediator;
}
namespace engine::nav {
class IWaypointGraphs;
}
namespace engine::random {
class IRandom;
}
namespace engine::render {
class Animator;
}

namespace App {

template <typename T>
class IIdGenerator;
class CustomerAI;
class CustomerParkingAI;
class ICustomerAI;
class ICustomerParkingAI;
class IPathFinder;
class SettingsState;

// What the walking follower reads of a walker, answered from the customer's own fields (whose names
// are the follower's operation names).
class CustomerWalkerModels : public IWalkerModels {
public:
    const std::vector<engine::core::SceneObject*>& Models() const final { return WalkerModels(); }
    engine::render::Animator* Animator() const final { return WalkerAnimator(); }
    void SetAnimator(engine::render::Animator* animator) final { SetWalkerAnimator(animator); }

private:
    virtual const std::vector<engine::core::SceneObject*>& WalkerModels() const = 0;
    virtual engine::render::Animator* WalkerAnimator() const = 0;
    virtual void SetWalkerAnimator(engine::render::Animator* animator) = 0;
};

// The pooled customer agent: one scene object per customer on the stage. It carries the customer's
// figure, the figure's walking follower, one activity per errand (renting, picking, paying, returning,
// buying at the parts department) and the two parking activities, and for a customer who came by
// car the pooled car. Its behaviour tree, ticked once per simulation step while it is spawned, drives
// the visit; once the customer is home the agent reports it (RemoveCustomerCommand) and its pool
// takes it back inside that call.
//
// Template: the agent on the root with "Models" (figure objects, each with an Animator; one is shown
// per customer object) and "Home" (where customers appear and to which walkers return), and a
// BehaviorTreeComponent with the customer tree. The follower (graph "JunkyardPathFinder") and the
// activities are made beside the agent unless the template carries them; a bare object gets a plain
// figure of its own (without a tree it never leaves, which is warned about).
//
// Tree variables it binds (each only when the tree declares it): "PathFinder" (IPathFinder), "Home"
// (Vec3), the activities "CustomerPartPickAI", "CustomerPartCheckoutAI", "CustomerPartsDepartmentAI",
// "CustomerRentToolAI", "CustomerReturnToolAI" (ICustomerAI) and the parking activities
// "CustomerParkingAI", "CustomerParkingPartsShopAI" (ICustomerParkingAI).
class CustomerComponent final : public BehaviorEntity, public CustomerWalkerModels {
public:
    class Pool
        : public engine::di::MemoryPool<CustomerComponent, std::shared_ptr<AppData::Entities::Customer>> {
    public:
        using engine::di::MemoryPool<CustomerComponent,
                                     std::shared_ptr<AppData::Entities::Customer>>::MemoryPool;
    };

    static constexpr const char* GraphTag = "JunkyardPathFinder";

    CustomerComponent();
    ~CustomerComponent() override;

    // Authored figure models; the follower shows one of them when no animator is set.
    std::vector<engine::core::SceneObject*> Models;
    // The animator of the visible figure; its object is the figure that walks.
    engine::render::Animator* Animator = nullptr;
    // The customer of the current visit; null while pooled.
    std::shared_ptr<AppData::Entities::Customer> CustomerMB;
    const std::shared_ptr<AppData::Entities::Customer>& Customer() const { return CustomerMB; }
    // The figure's walking follower, set at creation.
    IPathFinder* PathFinder = nullptr;
    // The errands and the car parks, set at creation.
    ICustomerAI* CustomerPartPickAI = nullptr;
    ICustomerAI* CustomerPartCheckoutAI = nullptr;
    ICustomerAI* CustomerPartsDepartmentAI = nullptr;
    ICustomerAI* CustomerRentToolAI = nullptr;
    ICustomerAI* CustomerReturnToolAI = nullptr;
    ICustomerParkingAI* CustomerParkingAI = nullptr;
    ICustomerParkingAI* CustomerParkingPartsShopAI = nullptr;
    // The car of the current visit; null for a customer on foot and while pooled.
    CustomerVehicleComponent* CustomerVehicle = nullptr;

    using InitInject =
        engine::di::Inject<engine::mediator::Mediator&, TimeStepLoop::Pool&, CustomerVehicleComponent::Pool&,
                           SettingsState&, IIdGenerator<std::int64_t>&, engine::nav::IWaypointGraphs*,
                           engine::random::IRandom&, Quillaret::Common::IFeatureLogger&,
                           engine::di::Container&>;
    // Once per pooled object, before its first spawn: the follower, the activities (each injected by
    // `container`), the tree and its bindings; the figure is moved onto the agent.
    void Init(engine::mediator::Mediator& mediator, TimeStepLoop::Pool& timeStepPool,
              CustomerVehicleComponent::Pool& customerVehiclePool, SettingsState& settings,
              IIdGenerator<std::int64_t>& ids, engine::nav::IWaypointGraphs* graphs,
              engine::random::IRandom& random, Quillaret::Common::IFeatureLogger& logger,
              engine::di::Container& container);

    // Called by the pool.
    void Spawn(std::shared_ptr<AppData::Entities::Customer> customer);
    void Despawn();

    // The customer has left the junkyard: its record goes, and with it this agent (inside the call).
    void ArriveHome();
    // Shows or hides the figure.
    void ShowCharacter(bool visible);

    // The figure's scene object (the animator's), or the agent's own without an animator.
    engine::core::SceneObject& Figure() const;
    bool IsSpawned() const { return _spawnedLoop != nullptr; }
    // Null without a tree on the object.
    engine::bt::TreeRunner* Tree() const { return _behaviourTree; }

private:
    const std::vector<engine::core::SceneObject*>& WalkerModels() const override { return Models; }
    engine::render::Animator* WalkerAnimator() const override { return Animator; }
    void SetWalkerAnimator(engine::render::Animator* animator) override { Animator = animator; }

    void MakeActivities(engine::di::Container& container);
    void BindTree();

    engine::mediator::Mediator* _mediator = nullptr;
    TimeStepLoop::Pool* _timeStepPool = nullptr;
    CustomerVehicleComponent::Pool* _customerVehiclePool = nullptr;
    engine::bt::TreeRunner* _behaviourTree = nullptr;
    // The per-step loop of the current visit.
    TimeStepLoop* _spawnedLoop = nullptr;
    // The same activities by their classes, for the per-visit hooks.
    std::array<App::CustomerAI*, 5> _errands{};
    std::array<App::CustomerParkingAI*, 2> _parkings{};
};

} // namespace App

#include "game/world/CustomerComponent.h"

#include "game/model/places/Customer.h"
#include "game/rules/customers/RemoveCustomerHandler.h"
#include "game/shared/IFeatureLogger.h"
#include "game/shared/IIdGenerator.h"
#include "game/world/agents/AgentWiring.h"
#include "game/world/agents/IPathFinder.h"
#include "game/world/agents/PeoplePathFinderComponent.h"
#include "game/world/customers/CustomerAI.h"
#include "game/world/customers/CustomerActivityInjection.h"
#include "game/world/customers/CustomerParkingAI.h"
#include "game/world/customers/CustomerParkingPartsShopAI.h"
#include "game/world/customers/CustomerPartCheckoutAI.h"
#include "game/world/customers/CustomerPartPickAI.h"
#include "game/world/customers/CustomerPartsDepartmentAI.h"
#include "game/world/customers/CustomerRentToolAI.h"
#include "game/world/customers/CustomerReturnToolAI.h"
#include "game/world/customers/ICustomerAI.h"
#include "game/world/customers/ICustomerParkingAI.h"

#include "engine/bt/Blackboard.h"
#include "engine/bt/TreeRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/mediator/Mediator.h"
#include "engine/render/Animator.h"

#include <utility>

namespace App {

CustomerComponent::CustomerComponent() = default;

CustomerComponent::~CustomerComponent() = default;

void CustomerComponent::Init(engine::mediator::Mediator& mediator, TimeStepLoop::Pool& timeStepPool,
                             CustomerVehicleComponent::Pool& customerVehiclePool, SettingsState& settings,
                             IIdGenerator<std::int64_t>& ids, engine::nav::IWaypointGraphs* graphs,
                             engine::random::IRandom& random, Quillaret::Common::IFeatureLogger& logger,
                             engine::di::Container& container) {
    InitBehaviorEntity(settings);
    _mediator = &mediator;
    _timeStepPool = &timeStepPool;
    _customerVehiclePool = &customerVehiclePool;
    if (Animator == nullptr && Models.empty()) {
        // A bare customer object gets a plain figure, so it still walks its errands.
        auto& figure = GetScene().CreateObject("Figure", _transform);
        Animator = &figure.AddComponent<engine::render::Animator>();
        container.InjectInto(*Animator);
    }
    // The follower chooses the figure when the template did not, so the figure is known after it.
    PathFinder = &OwnPathFinder<PeoplePathFinderComponent>(*this, GraphTag, ids, settings, graphs, random);
    Figure().GetTransform().SetPosition(_transform->Position());
    MakeActivities(container);
    _behaviourTree = AgentTreeRunner(
        *this, logger, "Customer: no behaviour tree; the customer never leaves its spawn point");
    BindTree();
}

namespace {

// The activity of that class on the customer object: the template's, else a new one injected by
// `inject` (which runs the activity's initialisations in their order).
template <class TActivity, class TInject>
TActivity& OwnActivity(CustomerComponent& customer, TInject&& inject) {
    auto* activity = customer.GetComponent<TActivity>();
    if (activity == nullptr) {
        activity = &customer.Object().AddComponent<TActivity>();
        inject(*activity);
    }
    return *activity;
}

} // namespace

void CustomerComponent::MakeActivities(engine::di::Container& container) {
    const auto target = engine::di::InjectTarget::Of(Object());
    // Each errand injects its base and itself in one.
    auto asOne = [&container, target](auto& activity) { container.InjectInto(activity, target); };
    // Rental first (picking and return read its tool), picking before checkout (its parts).
    auto& rentTool = OwnActivity<App::CustomerRentToolAI>(*this, asOne);
    auto& partPick = OwnActivity<App::CustomerPartPickAI>(*this, asOne);
    auto& returnTool = OwnActivity<App::CustomerReturnToolAI>(*this, asOne);
    auto& partCheckout = OwnActivity<App::CustomerPartCheckoutAI>(*this, asOne);
    auto& partsDepartment =
        OwnActivity<App::CustomerPartsDepartmentAI>(*this, [&container, target](auto& activity) {
            InjectAfterBase<App::CustomerAI>(container, activity, target);
        });
    auto& parking = OwnActivity<App::CustomerParkingAI>(*this, asOne);
    // Made after the common car park's, which a lookup of that base class would otherwise find.
    auto& parkingPartsShop =
        OwnActivity<App::CustomerParkingPartsShopAI>(*this, [&container, target](auto& activity) {
            InjectAfterBase<App::CustomerParkingAI>(container, activity, target);
        });

    CustomerRentToolAI = &rentTool;
    CustomerPartPickAI = &partPick;
    CustomerReturnToolAI = &returnTool;
    CustomerPartCheckoutAI = &partCheckout;
    CustomerPartsDepartmentAI = &partsDepartment;
    CustomerParkingAI = &parking;
    CustomerParkingPartsShopAI = &parkingPartsShop;
    _errands = {&rentTool, &partPick, &returnTool, &partCheckout, &partsDepartment};
    _parkings = {&parking, &parkingPartsShop};
}

void CustomerComponent::BindTree() {
    if (_behaviourTree == nullptr) {
        return;
    }
    auto& blackboard = _behaviourTree->GetBlackboard();
    blackboard.Bind("PathFinder", PathFinder);
    blackboard.Bind("Home", Home);
    blackboard.Bind("CustomerPartPickAI", CustomerPartPickAI);
    blackboard.Bind("CustomerPartCheckoutAI", CustomerPartCheckoutAI);
    blackboard.Bind("CustomerPartsDepartmentAI", CustomerPartsDepartmentAI);
    blackboard.Bind("CustomerRentToolAI", CustomerRentToolAI);
    blackboard.Bind("CustomerReturnToolAI", CustomerReturnToolAI);
    blackboard.Bind("CustomerParkingAI", CustomerParkingAI);
    blackboard.Bind("CustomerParkingPartsShopAI", CustomerParkingPartsShopAI);
}

engine::core::SceneObject& CustomerComponent::Figure() const {
    return Animator != nullptr ? Animator->Object() : Object();
}

void CustomerComponent::Spawn(std::shared_ptr<AppData::Entities::Customer> customer) {
    CustomerMB = std::move(customer);
    Id = CustomerMB != nullptr ? CustomerMB->Id : 0;
    // Nothing of an earlier visit of this object carries over to the new customer.
    for (App::CustomerAI* errand : _errands) {
        if (errand != nullptr) {
            errand->BeginVisit();
        }
    }
    for (App::CustomerParkingAI* parking : _parkings) {
        if (parking != nullptr) {
            parking->BeginVisit();
        }
    }
    _transform->SetPosition(Home);
    Figure().GetTransform().SetPosition(Home);
    const bool hasVehicle = CustomerMB != nullptr && CustomerMB->HasVehicle;
    if (hasVehicle && CustomerMB->CustomerVehicle != nullptr) {
        CustomerVehicle = &_customerVehiclePool->Spawn(CustomerMB->CustomerVehicle.get());
    }
    // A customer who comes by car stays out of sight until it gets out of the parked car.
    ShowCharacter(!hasVehicle);
    _spawnedLoop = &_timeStepPool->Spawn(Object().Name()).SetOnTimer([this](float) {
        if (_behaviourTree != nullptr) {
            _behaviourTree->Tick();
        }
    });
    Object().SetActive(true);
}

void CustomerComponent::Despawn() {
    // While the id and the record still stand: lines left, a rented tool and a parking spot given back.
    for (App::CustomerAI* errand : _errands) {
        if (errand != nullptr) {
            errand->EndVisit();
        }
    }
    for (App::CustomerParkingAI* parking : _parkings) {
        if (parking != nullptr) {
            parking->EndVisit();
        }
    }
    if (_spawnedLoop != nullptr) {
        _timeStepPool->Despawn(*_spawnedLoop);
        _spawnedLoop = nullptr;
    }
    if (CustomerVehicle != nullptr) {
        if (!CustomerVehicle->PoolGone()) {
            _customerVehiclePool->Despawn(*CustomerVehicle);
        }
        CustomerVehicle = nullptr;
    }
    if (_behaviourTree != nullptr) {
        _behaviourTree->Restart();
    }
    Object().SetActive(false);
    // A pooled agent holds no customer: the record is gone from the state once it is home.
    CustomerMB.reset();
    Id = 0;
}

void CustomerComponent::ArriveHome() {
    _mediator->Send(Customers::Commands::RemoveCustomerCommand(CustomerMB));
}

void CustomerComponent::ShowCharacter(bool visible) {
    engine::core::SceneObject& figure = Figure();
    // Without a figure of its own the agent is the figure, and hiding it would stop its tree's loop.
    if (&figure != &Object()) {
        figure.SetActive(visible);
    }
}

} // namespace App

/*
 * Implements the behaviour-tree steps that take a customer from arrival to home. A visit drives or
 * walks, looks for a line, travels to its end, joins it, waits for the head, is served, leaves the
 * line and goes home. The tasks pass the chosen line, the current destination and the number of
 * parts left through parameters, while the errand behind ICustomerAI decides who is admitted and
 * what the service does. Starting a step sets a route or a service going, and its update polls
 * until that is finished.
 */
#include "game/world/customers/CustomerTasks.h"

#include "game/model/places/Customer.h"
#include "game/model/places/ICustomerLine.h"
#include "game/model/places/ParkingSpot.h"
#include "game/world/agents/IPathFinder.h"

#include "engine/bt/TaskRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <glm/geometric.hpp>

namespace App {

namespace {

using engine::bt::Status;

// Two points are one when they lie closer than the engine's vector tolerance.
bool SamePoint(const glm::vec3& a, const glm::vec3& b) {
    // The squared length is compared, which saves a root: 1e-10 stands for a distance of 0.00001.
    // A slot that moved by 0.001 gives 1e-6 and counts as a different point.
    const glm::vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

bool HasVehicle(const CustomerComponent& agent) {
    return agent.CustomerMB != nullptr && agent.CustomerMB->HasVehicle;
}

bool ComesForPartsShop(const CustomerComponent& agent) {
    return agent.CustomerMB != nullptr && agent.CustomerMB->PartsShop;
}

} // namespace

// CustomerStart

void CustomerStart::OnStart() {
    // Without an errand the count keeps whatever value it had.
    if (CustomerAI.Value() != nullptr) {
        NumberOfPartsToTake.Set(CustomerAI.Value()->PartsToBuy());
    }
}

// Holds the tree here until the agent has been given its customer, because later tasks read
// CustomerMB.
Status CustomerStart::OnUpdate() {
    return Agent().CustomerMB != nullptr ? Status::Success : Status::Running;
}

bool CustomerHasVehicle::Check() {
    return HasVehicle(Agent());
}

// DriveToJunkyard

void DriveToJunkyard::OnStart() {
    CustomerComponent& customer = Agent();
    // The parts-shop car park is chosen only when both conditions hold; a shopper without a
    // vehicle falls to the general one.
    ICustomerParkingAI* parking =
        HasVehicle(customer) && ComesForPartsShop(customer) ? ParkingPartsShopAI.Value() : ParkingAI.Value();
    // Tested before asking for a spot, so a customer who cannot drive never requests one.
    if (customer.CustomerVehicle == nullptr || parking == nullptr || !parking->IsParkingAvailable()) {
        EndAction(false);
        return;
    }
    const auto spot = parking->GetFreeParkingSpot();
    if (spot == nullptr) {
        EndAction(false);
        return;
    }
    customer.ShowCharacter(false);
    customer.CustomerVehicle->PathFinder->TravelTo(spot->Position);
}

Status DriveToJunkyard::OnUpdate() {
    CustomerComponent& customer = Agent();
    // Relies on OnStart having ended the action when there was no car.
    CustomerVehicleComponent& car = *customer.CustomerVehicle;
    car.PathFinder->Travel();
    if (!car.PathFinder->TravelCompleted().Value()) {
        return Status::Running;
    }
    // The figure rides along as a child of the agent, so it gets out where the car stands.
    customer.GetTransform().SetPosition(car.GetTransform().Position());
    // Shown only after the move, so the figure does not appear at its former place.
    customer.ShowCharacter(true);
    return Status::Success;
}

// Only asks and joins nothing. The line can fill up during the walk, which is why the travel and
// enter tasks ask again.
bool CustomerCanEnterLine::Check() {
    ICustomerAI* activity = CustomerAI.Value();
    if (activity == nullptr) {
        return false;
    }
    const CustomerLine line = activity->GetLine();
    return line != nullptr && activity->CanGetInLine(line);
}

// CustomerTravelToEndOfLine

CustomerTravelToEndOfLine::RouteCheckResult CustomerTravelToEndOfLine::RouteCheck() {
    ICustomerAI& activity = *CustomerAI.Value();
    // Attempts counts the checks that found nothing changed. With a maximum of 0 the first check
    // still passes, since 0 > 0 is false; a negative maximum fails at once.
    if (Attempts.Value() > MaxRetryAttempts.Value()) {
        return RouteCheckResult::Failed;
    }
    // Keeps the line chosen earlier while it still admits the customer, and asks the errand for
    // another only when it does not. On the first check CurrentLine is null, so the errand picks.
    CustomerLine line = CurrentLine.Value();
    if (!activity.CanGetInLine(line)) {
        line = activity.GetLine();
    }
    if (line == nullptr) {
        return RouteCheckResult::Failed;
    }
    const glm::vec3 end = line->WorldPositionEndOfLine().Value();
    const bool near = glm::distance(activity.CustomerPosition(), end) <= DistanceBeforeEnteringLine.Value();
    // A newly chosen line gets a full route even when its end is near. CurrentDestination is
    // stored along with it, so the next check can tell whether that end has moved.
    if (line != CurrentLine.Value()) {
        activity.SetDestination(end);
        CurrentLine.Set(std::move(line));
        CurrentDestination.Set(end);
        return RouteCheckResult::NewDestination;
    }
    // Same line, but its end has shifted, for instance because someone joined or left. Close by,
    // the customer heads straight there; further off, a route is set again.
    if (!SamePoint(end, CurrentDestination.Value())) {
        if (near) {
            activity.SetDestinationDirect(end);
        } else {
            activity.SetDestination(end);
        }
        CurrentDestination.Set(end);
        return RouteCheckResult::NewDestination;
    }
    Attempts.Set(Attempts.Value() + 1);
    return RouteCheckResult::Unchanged;
}

// Clears what an earlier run left behind. The null line makes the first successful RouteCheck take
// the new-line branch and set a destination.
void CustomerTravelToEndOfLine::OnStart() {
    Attempts.Set(0);
    CurrentLine.Set(nullptr);
    CurrentDestination.Set(glm::vec3(0.0f));
    if (CustomerAI.Value() == nullptr || RouteCheck() == RouteCheckResult::Failed) {
        EndAction(false);
    }
}

Status CustomerTravelToEndOfLine::OnUpdate() {
    ICustomerAI& activity = *CustomerAI.Value();
    // Measured before Travel moves the figure, so coming within range is noticed on the following
    // update. With a limit of 2, a customer 5 away keeps walking, and one 1.5 away has its line
    // checked again.
    const float distance = glm::distance(activity.CustomerPosition(), CurrentDestination.Value());
    const bool arrived = activity.Travel();
    if (distance > DistanceBeforeEnteringLine.Value() && !arrived) {
        return Status::Running;
    }
    switch (RouteCheck()) {
    case RouteCheckResult::Failed:
        return Status::Failure;
    case RouteCheckResult::Unchanged:
        return Status::Success;
    // The end moved or the line changed, so the walk goes on towards the new destination.
    case RouteCheckResult::NewDestination:
        break;
    }
    return Status::Running;
}

// Sets no route itself: an earlier task must have given the errand its destination. The end of the
// route also counts as success, even if it lies further off than DistanceToComplete.
Status CustomerTravelRoute::OnUpdate() {
    ICustomerAI* activity = CustomerAI.Value();
    if (activity == nullptr) {
        return Status::Failure;
    }
    const float distance = glm::distance(activity->CustomerPosition(), CurrentDestination.Value());
    const bool arrived = activity->Travel();
    return arrived || distance <= DistanceToComplete.Value() ? Status::Success : Status::Running;
}

void CustomerEnterLine::OnStart() {
    ICustomerAI* activity = CustomerAI.Value();
    // Asked again at the last moment, since others may have joined while the customer was walking.
    if (activity == nullptr || !activity->CanGetInLine(CustomerLine.Value())) {
        EndAction(false);
        return;
    }
    activity->EnterLine(CustomerLine.Value());
    EndAction(true);
}

Status CustomerWaitInLine::OnUpdate() {
    ICustomerAI* activity = CustomerAI.Value();
    // The type is qualified because the parameter of the same name hides the alias inside this
    // class.
    const App::CustomerLine& line = CustomerLine.Value();
    if (activity == nullptr || line == nullptr || !line->IsCustomerWaitingInLineById(Agent().Id)) {
        return Status::Failure;
    }
    // The slot is compared only once the current walk is over, so a line that advances meanwhile
    // is caught up with afterwards.
    if (!activity->Travel()) {
        return Status::Running;
    }
    const glm::vec3 slot = activity->LineWorldPosition(line);
    if (!SamePoint(slot, CurrentDestination.Value())) {
        activity->SetDestinationDirect(slot);
        CurrentDestination.Set(slot);
        return Status::Running;
    }
    // Position 0 is the head. A customer at position 2 stays Running through 2 and 1, and succeeds
    // only when it is at 0 and has reached that slot.
    return activity->LinePosition(line) == 0 ? Status::Success : Status::Running;
}

void CustomerTakeItem::OnStart() {
    if (CustomerAI.Value() == nullptr || CustomerLine.Value() == nullptr) {
        EndAction(false);
        return;
    }
    // The desk's service time becomes the length of the errand's service. The errand must support
    // taking: CustomerReturnToolAI does not, and belongs with CustomerReturnItem.
    CustomerAI.Value()->TakeItem(CustomerLine.Value()->SpeedSeconds());
}

Status CustomerTakeItem::OnUpdate() {
    return CustomerAI.Value()->TakeItemCompleted() ? Status::Success : Status::Running;
}

void CustomerReturnItem::OnStart() {
    if (CustomerAI.Value() == nullptr || CustomerLine.Value() == nullptr) {
        EndAction(false);
        return;
    }
    CustomerAI.Value()->ReturnItem(CustomerLine.Value()->SpeedSeconds());
}

// Polls the errand, which does the actual handing back when its service time is over.
Status CustomerReturnItem::OnUpdate() {
    return CustomerAI.Value()->ReturnItemCompleted() ? Status::Success : Status::Running;
}

// Succeeds even with no errand or line, so leaving never blocks the steps that follow.
void CustomerExitLine::OnStart() {
    if (CustomerAI.Value() != nullptr && CustomerLine.Value() != nullptr) {
        CustomerAI.Value()->ExitLine(CustomerLine.Value());
    }
    EndAction(true);
}

// Leaving

void WalkBackToVehicle::OnStart() {
    CustomerComponent& customer = Agent();
    if (customer.CustomerVehicle == nullptr || customer.PathFinder == nullptr) {
        EndAction(false);
        return;
    }
    // The car's position is read once, which suffices while it stays parked.
    customer.PathFinder->TravelTo(customer.CustomerVehicle->GetTransform().Position());
}

Status WalkBackToVehicle::OnUpdate() {
    CustomerComponent& customer = Agent();
    customer.PathFinder->Travel();
    if (!customer.PathFinder->TravelCompleted().Value()) {
        return Status::Running;
    }
    // Hidden on reaching the car, as the figure now counts as sitting in it.
    customer.ShowCharacter(false);
    return Status::Success;
}

void DriveHome::OnStart() {
    CustomerComponent& customer = Agent();
    ICustomerParkingAI* parking =
        ComesForPartsShop(customer) ? CustomerParkingPartsShopAI.Value() : CustomerParkingAI.Value();
    // Released before the car moves off, so the spot can be given to another customer during the
    // drive.
    if (parking != nullptr) {
        parking->FreeParkingSpot();
    }
    if (customer.CustomerVehicle == nullptr) {
        customer.ArriveHome();
        EndAction(true);
        return;
    }
    customer.CustomerVehicle->PathFinder->TravelTo(customer.CustomerVehicle->Home);
    customer.ShowCharacter(false);
}

Status DriveHome::OnUpdate() {
    CustomerComponent& customer = Agent();
    IPathFinder& car = *customer.CustomerVehicle->PathFinder;
    car.Travel();
    if (!car.TravelCompleted().Value()) {
        return Status::Running;
    }
    // Undoes the hiding from OnStart, and has to come before ArriveHome gives the agent away.
    customer.ShowCharacter(true);
    // The agent goes back to its pool inside this call; nothing of it is touched after.
    customer.ArriveHome();
    return Status::Success;
}

void WalkHome::OnStart() {
    CustomerComponent& customer = Agent();
    // With nothing to walk with, the customer counts as home at once instead of failing the task.
    if (customer.PathFinder == nullptr) {
        customer.ArriveHome();
        EndAction(true);
        return;
    }
    customer.PathFinder->TravelTo(customer.Home);
}

Status WalkHome::OnUpdate() {
    CustomerComponent& customer = Agent();
    customer.PathFinder->Travel();
    if (!customer.PathFinder->TravelCompleted().Value()) {
        return Status::Running;
    }
    // Kept as the last use of the customer, because the agent returns to its pool in this call.
    customer.ArriveHome();
    return Status::Success;
}

bool CustomerComesForPartsShop::Check() {
    return ComesForPartsShop(Agent());
}

// A condition with a side effect: a true answer uses up one part. Starting from 2 it answers true,
// true, false, leaving 0, so a loop should evaluate it once per part.
bool CustomerNextPartToTake::Check() {
    if (NumberOfPartsToTake.Value() <= 0) {
        return false;
    }
    NumberOfPartsToTake.Set(NumberOfPartsToTake.Value() - 1);
    return true;
}

// Tree files refer to tasks and types by these strings, so renaming one breaks the trees that use
// it, and a new task needs its own entry. "ICustomerLine" stands for the shared pointer to a line,
// not the bare interface.
void RegisterCustomerTasks(engine::bt::TaskRegistry& tasks) {
    tasks.RegisterType<ICustomerAI*>("ICustomerAI");
    tasks.RegisterType<ICustomerParkingAI*>("ICustomerParkingAI");
    tasks.RegisterType<CustomerLine>("ICustomerLine");
    tasks.RegisterTask<CustomerStart>("CustomerStart");
    tasks.RegisterTask<CustomerHasVehicle>("CustomerHasVehicle");
    tasks.RegisterTask<DriveToJunkyard>("DriveToJunkyard");
    tasks.RegisterTask<CustomerCanEnterLine>("CustomerCanEnterLine");
    tasks.RegisterTask<CustomerTravelToEndOfLine>("CustomerTravelToEndOfLine");
    tasks.RegisterTask<CustomerTravelRoute>("CustomerTravelRoute");
    tasks.RegisterTask<CustomerEnterLine>("CustomerEnterLine");
    tasks.RegisterTask<CustomerWaitInLine>("CustomerWaitInLine");
    tasks.RegisterTask<CustomerTakeItem>("CustomerTakeItem");
    tasks.RegisterTask<CustomerReturnItem>("CustomerReturnItem");
    tasks.RegisterTask<CustomerExitLine>("CustomerExitLine");
    tasks.RegisterTask<WalkBackToVehicle>("WalkBackToVehicle");
    tasks.RegisterTask<DriveHome>("DriveHome");
    tasks.RegisterTask<WalkHome>("WalkHome");
    tasks.RegisterTask<CustomerComesForPartsShop>("CustomerComesForPartsShop");
    tasks.RegisterTask<CustomerNextPartToTake>("CustomerNextPartToTake");
}

} // namespace App

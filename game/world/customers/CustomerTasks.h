#pragma once

// The customer tree's tasks. They hold no rules of their own: they sequence an errand's activity
// (ICustomerAI), the car parks (ICustomerParkingAI) and the two followers, the figure's and the car's.
//
// Tree-file names:
//   types  "ICustomerAI"         App::ICustomerAI*
//          "ICustomerParkingAI"  App::ICustomerParkingAI*
//          "ICustomerLine"       std::shared_ptr<AppData::Entities::ICustomerLine>
//   tasks  "CustomerStart"              {CustomerAI, NumberOfPartsToTake: int}
//          "CustomerHasVehicle"         condition
//          "DriveToJunkyard"            {ParkingAI, ParkingPartsShopAI}
//          "CustomerCanEnterLine"       condition {CustomerAI}
//          "CustomerTravelToEndOfLine"  {CustomerAI, CurrentLine, CurrentDestination: Vec3,
//                                        DistanceBeforeEnteringLine: float, MaxRetryAttempts: int, Attempts:
//                                        int}
//          "CustomerTravelRoute"        {CustomerAI, CurrentDestination, DistanceToComplete: float}
//          "CustomerEnterLine"          {CustomerAI, CustomerLine}
//          "CustomerWaitInLine"         {CustomerAI, CustomerLine, CurrentDestination}
//          "CustomerTakeItem"           {CustomerLine, CustomerAI}
//          "CustomerReturnItem"         {CustomerLine, CustomerAI}
//          "CustomerExitLine"           {CustomerAI, CustomerLine}
//          "WalkBackToVehicle", "WalkHome"
//          "DriveHome"                  {CustomerParkingAI, CustomerParkingPartsShopAI}
//          "CustomerComesForPartsShop"  condition: the customer shops at the parts department
//          "CustomerNextPartToTake"     condition {NumberOfPartsToTake}: true while parts are left to
//                                       take, counting one off each time (a picking loop's guard)

#include "game/world/CustomerComponent.h"
#include "game/world/customers/ICustomerAI.h"
#include "game/world/customers/ICustomerParkingAI.h"

#include "engine/bt/BehaviorTask.h"

#include <glm/vec3.hpp>

namespace engine::bt {
class TaskRegistry;
}

namespace App {

using CustomerLine = ICustomerAI::Line;

// NumberOfPartsToTake = the activity's PartsToBuy; succeeds once the agent holds a customer.
class CustomerStart final : public engine::bt::ActionTask<CustomerComponent> {
public:
    engine::bt::Parameter<ICustomerAI*> CustomerAI{*this, "CustomerAI"};
    engine::bt::Parameter<int> NumberOfPartsToTake{*this, "NumberOfPartsToTake"};

protected:
    void OnStart() override;
    engine::bt::Status OnUpdate() override;
};

class CustomerHasVehicle final : public engine::bt::ConditionTask<CustomerComponent> {
public:
    bool Check() override;
};

// Claims a spot of the car park the customer needs and drives the car there; the figure gets out on
// arrival. Fails at once when that car park has nothing for the customer.
class DriveToJunkyard final : public engine::bt::ActionTask<CustomerComponent> {
public:
    engine::bt::Parameter<ICustomerParkingAI*> ParkingAI{*this, "ParkingAI"};
    engine::bt::Parameter<ICustomerParkingAI*> ParkingPartsShopAI{*this, "ParkingPartsShopAI"};

protected:
    void OnStart() override;
    engine::bt::Status OnUpdate() override;
};

// The errand has a line that admits the customer now.
class CustomerCanEnterLine final : public engine::bt::ConditionTask<CustomerComponent> {
public:
    engine::bt::Parameter<ICustomerAI*> CustomerAI{*this, "CustomerAI"};

    bool Check() override;
};

// Walks to the end of a line, looking again each time the customer comes close to its destination
// or runs out of route: follows an end that has moved, switches to another line when the chosen one
// stops admitting the customer, fails when none does, succeeds close to an end that stayed put.
// CurrentLine is then the line of the errand's next tasks.
class CustomerTravelToEndOfLine final : public engine::bt::ActionTask<CustomerComponent> {
public:
    engine::bt::Parameter<ICustomerAI*> CustomerAI{*this, "CustomerAI"};
    engine::bt::Parameter<CustomerLine> CurrentLine{*this, "CurrentLine"};
    engine::bt::Parameter<glm::vec3> CurrentDestination{*this, "CurrentDestination"};
    engine::bt::Parameter<float> DistanceBeforeEnteringLine{*this, "DistanceBeforeEnteringLine"};
    engine::bt::Parameter<int> MaxRetryAttempts{*this, "MaxRetryAttempts"};
    engine::bt::Parameter<int> Attempts{*this, "Attempts"};

    enum class RouteCheckResult { Failed, NewDestination, Unchanged };
    // Chooses or re-checks the line and re-routes when its end moved.
    RouteCheckResult RouteCheck();

protected:
    void OnStart() override;
    engine::bt::Status OnUpdate() override;
};

// Walks on along the route already set until within DistanceToComplete of CurrentDestination.
class CustomerTravelRoute final : public engine::bt::ActionTask<CustomerComponent> {
public:
    engine::bt::Parameter<ICustomerAI*> CustomerAI{*this, "CustomerAI"};
    engine::bt::Parameter<glm::vec3> CurrentDestination{*this, "CurrentDestination"};
    engine::bt::Parameter<float> DistanceToComplete{*this, "DistanceToComplete"};

protected:
    engine::bt::Status OnUpdate() override;
};

// Joins the line, unless it no longer admits the customer.
class CustomerEnterLine final : public engine::bt::ActionTask<CustomerComponent> {
public:
    engine::bt::Parameter<ICustomerAI*> CustomerAI{*this, "CustomerAI"};
    engine::bt::Parameter<App::CustomerLine> CustomerLine{*this, "CustomerLine"};

protected:
    void OnStart() override;
};

// Walks straight to the customer's slot each time it changes, until the customer stands at the head.
// Fails when the line no longer holds the customer, so nobody waits for a slot that is gone.
class CustomerWaitInLine final : public engine::bt::ActionTask<CustomerComponent> {
public:
    engine::bt::Parameter<ICustomerAI*> CustomerAI{*this, "CustomerAI"};
    engine::bt::Parameter<App::CustomerLine> CustomerLine{*this, "CustomerLine"};
    engine::bt::Parameter<glm::vec3> CurrentDestination{*this, "CurrentDestination"};

protected:
    engine::bt::Status OnUpdate() override;
};

// The errand's timed service at the head of the line, as long as the line's service time.
class CustomerTakeItem final : public engine::bt::ActionTask<CustomerComponent> {
public:
    engine::bt::Parameter<App::CustomerLine> CustomerLine{*this, "CustomerLine"};
    engine::bt::Parameter<ICustomerAI*> CustomerAI{*this, "CustomerAI"};

protected:
    void OnStart() override;
    engine::bt::Status OnUpdate() override;
};

class CustomerReturnItem final : public engine::bt::ActionTask<CustomerComponent> {
public:
    engine::bt::Parameter<App::CustomerLine> CustomerLine{*this, "CustomerLine"};
    engine::bt::Parameter<ICustomerAI*> CustomerAI{*this, "CustomerAI"};

protected:
    void OnStart() override;
    engine::bt::Status OnUpdate() override;
};

class CustomerExitLine final : public engine::bt::ActionTask<CustomerComponent> {
public:
    engine::bt::Parameter<ICustomerAI*> CustomerAI{*this, "CustomerAI"};
    engine::bt::Parameter<App::CustomerLine> CustomerLine{*this, "CustomerLine"};

protected:
    void OnStart() override;
};

// Walks the figure to the parked car and gets it in (fails without a car).
class WalkBackToVehicle final : public engine::bt::ActionTask<CustomerComponent> {
protected:
    void OnStart() override;
    engine::bt::Status OnUpdate() override;
};

// Gives the parking spot back at once and drives the car to where it came from; then the customer is
// home. A customer without a car is home at once.
class DriveHome final : public engine::bt::ActionTask<CustomerComponent> {
public:
    engine::bt::Parameter<ICustomerParkingAI*> CustomerParkingAI{*this, "CustomerParkingAI"};
    engine::bt::Parameter<ICustomerParkingAI*> CustomerParkingPartsShopAI{*this,
                                                                          "CustomerParkingPartsShopAI"};

protected:
    void OnStart() override;
    engine::bt::Status OnUpdate() override;
};

// Walks the figure to Home; then the customer is home.
class WalkHome final : public engine::bt::ActionTask<CustomerComponent> {
protected:
    void OnStart() override;
    engine::bt::Status OnUpdate() override;
};

class CustomerComesForPartsShop final : public engine::bt::ConditionTask<CustomerComponent> {
public:
    bool Check() override;
};

class CustomerNextPartToTake final : public engine::bt::ConditionTask<CustomerComponent> {
public:
    engine::bt::Parameter<int> NumberOfPartsToTake{*this, "NumberOfPartsToTake"};

    bool Check() override;
};

// The tasks and the blackboard types they use, by their tree-file names (after the agents' shared ones).
void RegisterCustomerTasks(engine::bt::TaskRegistry& tasks);

} // namespace App

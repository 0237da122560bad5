#pragma once

namespace engine::compose {
class ComponentInjectors;
}
namespace engine::content {
class ComponentRegistry;
}

namespace App {

// Content types of the yard views: "JunkVehicleBehavior" (Models: object paths), "CashierComponent"
// (Outline: object path, optional), "YardCounterComponent" and "ParkingCounterComponent" (CounterText:
// object path, optional). Each is injected where it is made.
void RegisterYardContent(engine::content::ComponentRegistry& components,
                         engine::compose::ComponentInjectors& injectors);

} // namespace App

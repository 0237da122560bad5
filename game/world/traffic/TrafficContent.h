#pragma once

namespace engine::compose {
class ComponentInjectors;
}
namespace engine::content {
class ComponentRegistry;
}

namespace App {

// The content types of the scrap-truck and traffic-car templates, injected when their object is
// made: "ScrapVehicleBehavior" (no fields) and "TrafficVehicle" {"CarModels": ["<object path>", ...]}
// (optional: the models of which one is shown per trip).
void RegisterTrafficContent(engine::content::ComponentRegistry& components,
                            engine::compose::ComponentInjectors& injectors);

} // namespace App

#pragma once

namespace engine::compose {
class ComponentInjectors;
}
namespace engine::content {
class ComponentRegistry;
}

namespace App {

// The content types of the customer templates, injected when their objects are made:
//   "CustomerComponent"        {"Models": ["<object path>", ...] (figures, each with an Animator),
//                               "Home": [x, y, z] (where customers appear; walkers go back there)}
//   "CustomerVehicleComponent" {"CarModels": ["<object path>", ...]}
void RegisterCustomerContent(engine::content::ComponentRegistry& components,
                             engine::compose::ComponentInjectors& injectors);

} // namespace App

#pragma once

namespace engine::compose {
class ComponentInjectors;
}
namespace engine::content {
class ComponentRegistry;
}

namespace App {

// The content types of a customer's tool and part errands: "CustomerRentToolAI",
// "CustomerPartPickAI", "CustomerPartCheckoutAI" and "CustomerReturnToolAI". Each is injected as one
// (its base's initialisation, then its own), in any order on the customer object.
void RegisterCustomerErrandContent(engine::content::ComponentRegistry& components,
                                   engine::compose::ComponentInjectors& injectors);

} // namespace App

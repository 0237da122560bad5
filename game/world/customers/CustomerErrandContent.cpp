/*
 * Makes four tool and part errands available to templates under their class names and ties each to
 * the injectors that initialise it. No field reader is given, so these registrations read no
 * template fields of their own.
 */
#include "game/world/customers/CustomerErrandContent.h"

#include "game/world/customers/CustomerPartCheckoutAI.h"
#include "game/world/customers/CustomerPartPickAI.h"
#include "game/world/customers/CustomerRentToolAI.h"
#include "game/world/customers/CustomerReturnToolAI.h"

#include "engine/compose/SceneContexts.h"
#include "engine/content/ComponentRegistry.h"

namespace App {

void RegisterCustomerErrandContent(engine::content::ComponentRegistry& components,
                                   engine::compose::ComponentInjectors& injectors) {
    injectors.Register<CustomerRentToolAI>(components, "CustomerRentToolAI");
    injectors.Register<CustomerPartPickAI>(components, "CustomerPartPickAI");
    injectors.Register<CustomerPartCheckoutAI>(components, "CustomerPartCheckoutAI");
    injectors.Register<CustomerReturnToolAI>(components, "CustomerReturnToolAI");
}

} // namespace App

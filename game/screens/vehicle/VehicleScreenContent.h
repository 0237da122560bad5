/*
 * Declares the call that registers the vehicle panel and its part rows with the content registry
 * and injectors.
 */
#pragma once

namespace engine::compose {
class ComponentInjectors;
}
namespace engine::content {
class ComponentRegistry;
}

namespace App {

// JunkVehicleDetailUI and JunkVehiclePartUI.
void RegisterVehicleScreenContent(engine::content::ComponentRegistry& components,
                            engine::compose::ComponentInjectors& injectors);

} // namespace App

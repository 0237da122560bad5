#pragma once

namespace engine::compose {
class ComponentInjectors;
}
namespace engine::content {
class ComponentRegistry;
}

namespace App {

// The content type of the tow-truck template: "TowTruckBehavior" {"FlatbedPosition": "<object path>"
// (required: where a carried vehicle goes), "Outline": "<path of an object with an Outline>"
// (optional)}, injected when its object is made.
void RegisterTowTruckContent(engine::content::ComponentRegistry& components,
                             engine::compose::ComponentInjectors& injectors);

} // namespace App

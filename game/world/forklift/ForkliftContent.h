#pragma once

namespace engine::compose {
class ComponentInjectors;
}
namespace engine::content {
class ComponentRegistry;
}

namespace App {

// The content type of the forklift template: "ForkliftBehavior" {"Forks": "<object path>" (the
// carriage the forks' moves raise and lower), "ForksPosition": "<object path>" (where a load goes,
// a child of the forks), "Outline": "<path of an object with an Outline>" (optional)}, injected when
// its object is made.
void RegisterForkliftContent(engine::content::ComponentRegistry& components,
                             engine::compose::ComponentInjectors& injectors);

} // namespace App

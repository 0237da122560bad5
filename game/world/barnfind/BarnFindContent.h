#pragma once

namespace engine::compose {
class ComponentInjectors;
}
namespace engine::content {
class ComponentRegistry;
}

namespace App {

// The content type of the barn-find truck's template: "BarnFindBehavior" {"FlatbedPosition": "<object
// path>" (required: where the offer's vehicle is shown), "Outline": "<path of an object with an
// Outline>" (optional)}, injected when its object is made.
void RegisterBarnFindContent(engine::content::ComponentRegistry& components,
                             engine::compose::ComponentInjectors& injectors);

} // namespace App

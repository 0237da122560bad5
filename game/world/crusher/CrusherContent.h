#pragma once

namespace engine::compose {
class ComponentInjectors;
}
namespace engine::content {
class ComponentRegistry;
}

namespace App {

// The content types of the crusher's templates: "CrusherComponent" (its four markers as object paths
// "Ram", "RamEndTravel", "DropOff", "Staging", each required) and "ScrapCubeComponent".
void RegisterCrusherContent(engine::content::ComponentRegistry& components,
                            engine::compose::ComponentInjectors& injectors);

} // namespace App

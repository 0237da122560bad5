/*
 * Declares the registration entry point for the barn-find components, using forward declarations
 * so that includers need no engine headers.
 */
#pragma once

namespace engine::compose {
class ComponentInjectors;
}
namespace engine::content {
class ComponentRegistry;
}

namespace App {

// BarnFindUI and BarnFindButtonComponent.
void RegisterBarnFindScreenContent(engine::content::ComponentRegistry& components,
                             engine::compose::ComponentInjectors& injectors);

} // namespace App

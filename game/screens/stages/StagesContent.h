/*
 * Declares the call that registers the stage selection components, using forward declarations in
 * place of the engine headers.
 */
#pragma once

namespace engine::compose {
class ComponentInjectors;
}
namespace engine::content {
class ComponentRegistry;
}

namespace App {

// StageSelectionUI and StageItemComponent.
void RegisterStagesContent(engine::content::ComponentRegistry& components,
                           engine::compose::ComponentInjectors& injectors);

} // namespace App

#pragma once

namespace engine::content {
class AssetDatabase;
class ComponentRegistry;
} // namespace engine::content

namespace engine::compose {
class ComponentInjectors;
}

namespace App {

// Every component and asset type of the game that content can name, with their injection.
void RegisterGameContentTypes(engine::content::ComponentRegistry& components,
                              engine::content::AssetDatabase& assets,
                              engine::compose::ComponentInjectors& injectors);

} // namespace App

#pragma once

namespace engine::content {
class ComponentRegistry;
}
namespace engine::compose {
class ComponentInjectors;
}

namespace App {

// Registers the "SceneComponentInstaller" content type: each marker field is an object path of the
// stage scene ("CheckoutLevels" may be left out), and the installer is injected like the other
// installer components of the scene.
void RegisterSceneLayoutContent(engine::content::ComponentRegistry& components,
                                engine::compose::ComponentInjectors& injectors);

} // namespace App

#pragma once

// The developer tools' place in the composition. The names live in a namespace of their own for
// each kind of build, so a build with the tools and one without can be linked into one test program
// and compared.

namespace engine::core {
class Scene;
}
namespace engine::di {
class Container;
}

namespace App {
#ifdef JUNKYARD_DEV_TOOLS
inline namespace with_dev_tools {
#else
inline namespace without_dev_tools {
#endif

// Whether this build carries the developer overlay and console.
bool DevToolsBuilt();
// Binds the developer overlay into the UI scene's context: it is made on the scene's root canvas
// when the context starts. Binds nothing in a build without the developer tools.
void BindDevTools(engine::di::Container& ui, engine::core::Scene& scene);

} // namespace with_dev_tools / without_dev_tools
} // namespace App

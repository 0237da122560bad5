/*
 * Puts the developer overlay into the UI container when JUNKYARD_DEV_TOOLS is defined, and
 * otherwise compiles to functions that report false and bind nothing.
 */
#include "game/composition/DevToolsBinding.h"

#ifdef JUNKYARD_DEV_TOOLS
#include "game/guided/devtools/DevOverlay.h"

#include "engine/core/Scene.h"
#include "engine/di/Container.h"

#include <memory>
#endif

namespace App {
#ifdef JUNKYARD_DEV_TOOLS
inline namespace with_dev_tools {

bool DevToolsBuilt() {
    return true;
}

void BindDevTools(engine::di::Container& ui, engine::core::Scene& scene) {
    // The scene is captured by reference, so it must still exist when the container makes the
    // overlay.
    ui.Bind<DevOverlay>()
        .FromMethod([&scene](engine::di::Container& container) {
            return std::make_unique<DevOverlay>(scene, container);
        })
        .AsEager();
}

} // namespace with_dev_tools
#else
inline namespace without_dev_tools {

bool DevToolsBuilt() {
    return false;
}

void BindDevTools(engine::di::Container&, engine::core::Scene&) {}

} // namespace without_dev_tools
#endif
} // namespace App

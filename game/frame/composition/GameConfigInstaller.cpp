/*
 * Binds the build settings and colours as separate instances; the remaining settings are reached
 * through the installer, bound as itself.
 */
#include "game/frame/composition/GameConfigInstaller.h"

#include "engine/di/Container.h"

namespace App {

void GameConfigInstaller::InstallBindings(engine::di::Container& container) {
    container.Bind<BuildSettings>().FromInstance(Build);
    container.Bind<ColorSettings>().FromInstance(Colors);
    container.Bind<GameConfigInstaller>().FromInstance(*this);
}

} // namespace App

/*
 * Binds the stage's configuration asset as an existing instance, for injection under its own type.
 */
#include "game/frame/composition/StageInstaller.h"

#include "engine/di/Container.h"
#include "game/model/assets/StageSO.h"

namespace App {

void StageInstaller::InstallBindings(engine::di::Container& container) {
    container.Bind<AppData::StageSO>().FromInstance(Stage);
}

} // namespace App

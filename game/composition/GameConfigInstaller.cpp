/*
 * Shares one loaded settings asset with a container: whole, under its own type and as
 * ProjectSettings, and split into its build, colour, remote and ads records.
 */
#include "game/composition/GameConfigInstaller.h"

#include "engine/di/Container.h"

namespace App {

void GameConfigInstaller::InstallBindings(engine::di::Container& container) {
    container.Bind<BuildSettings>().FromInstance(Build);
    container.Bind<ColorSettings>().FromInstance(Colors);
    container.Bind<GameConfigInstaller>().FromInstance(*this);
    container.Bind<ProjectSettings>().FromInstance(*this);
    // Filled in before the binding below hands these settings out.
    RemoteGameSettings.GameVersion = Build.Version;
    container.Bind<Quillaret::Common::IRemoteGameSettings>().FromInstance(RemoteGameSettings);
    container.Bind<Quillaret::Common::IAdsSettings>().FromInstance(AdsSettings);
}

} // namespace App

#pragma once

// The project settings asset: the scenes, the stages, the reward calendar, the part-condition
// chances and colours the whole process shares. It is also the installer that binds them.

#include "game/composition/TemplateInstaller.h"
#include "game/model/assets/ProjectSettings.h"
#include "game/services/ads/AdsSettings.h"
#include "game/services/remoteconfig/RemoteGameSettings.h"

#include "engine/di/IInstaller.h"

namespace App {

// The project settings asset as the installer that binds it, with the outside services' settings.
class GameConfigInstaller final : public ProjectSettings, public engine::di::IInstaller {
public:
    Quillaret::Common::RemoteGameSettings RemoteGameSettings;
    Quillaret::Common::AdsSettings AdsSettings;
    // The pools' object templates ("Templates" and "UITemplates"); the host installs them after
    // this installer, as their own installer.
    TemplateInstaller ObjectTemplates;

    void InstallBindings(engine::di::Container& container) override;
};

} // namespace App

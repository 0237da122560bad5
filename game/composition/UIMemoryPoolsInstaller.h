#pragma once

#include "game/screens/SceneUIContainerSettings.h"

#include "engine/core/Component.h"
#include "engine/di/IInstaller.h"

namespace App {

// Binds the UI scene's memory pools and the containers their panels, rows and popups go under.
// Pools start empty; a view is copied from its UI template whenever none is idle.
class UIMemoryPoolsInstaller final : public engine::core::Component, public engine::di::IInstaller {
public:
    SceneUIContainerSettings UIContainers;

    void InstallBindings(engine::di::Container& container) override;
};

} // namespace App

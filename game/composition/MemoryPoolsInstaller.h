#pragma once

#include "game/composition/SceneContainerSettings.h"

#include "engine/core/Component.h"
#include "engine/di/IInstaller.h"

namespace App {

// Binds the stage scene's memory pools and the parents their objects go under. Pools start
// empty and make a view whenever none is idle.
class MemoryPoolsInstaller final : public engine::core::Component, public engine::di::IInstaller {
public:
    SceneContainerSettings SceneContainers;

    void InstallBindings(engine::di::Container& container) override;
};

} // namespace App

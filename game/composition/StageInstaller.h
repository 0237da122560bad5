#pragma once

#include "engine/core/Component.h"
#include "engine/di/IInstaller.h"

#include <memory>

namespace AppData {
struct StageSO;
struct StageAssets;
} // namespace AppData

namespace App {

// The stage scene's configuration assets, each bound as itself in field order. A scene names its
// stage's asset set; a scene that names only the stage (as small test stages do) binds just that.
class StageInstaller final : public engine::core::Component, public engine::di::IInstaller {
public:
    std::shared_ptr<AppData::StageAssets> Assets;
    std::shared_ptr<AppData::StageSO> Stage;

    void InstallBindings(engine::di::Container& container) override;
};

} // namespace App

#pragma once

#include "engine/core/Component.h"
#include "engine/di/IInstaller.h"

#include <memory>

namespace AppData {
struct StageSO;
}

namespace App {

// The stage scene's configuration assets, bound as themselves. The feature assets join as the
// features that read them are built.
class StageInstaller final : public engine::core::Component, public engine::di::IInstaller {
public:
    std::shared_ptr<AppData::StageSO> Stage;

    void InstallBindings(engine::di::Container& container) override;
};

} // namespace App

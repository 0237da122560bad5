#pragma once

#include "engine/di/Inject.h"
#include "engine/rx/ReactiveCollection.h"
#include "engine/rx/ReactiveProperty.h"

#include <string>

namespace AppData {
struct StageSO;
}
namespace App::Save {
class SaveState;
}

namespace App {

// The stage's cash and its toast messages.
class StageState {
public:
    using Inject = engine::di::Inject<Save::SaveState&, const AppData::StageSO&>;
    StageState(Save::SaveState& saveState, const AppData::StageSO& stage);
    StageState(const StageState&) = delete;
    StageState& operator=(const StageState&) = delete;

    const AppData::StageSO& CurrentStage;
    // Every rule that pays or earns changes it.
    engine::rx::ReactiveProperty<float> Money;
    // In arrival order; never emptied during the stage.
    engine::rx::ReactiveCollection<std::string> ToastMessages;
};

} // namespace App

#pragma once

#include "game/screens/hud/ToastMessageUI.h"

#include "engine/core/Component.h"
#include "engine/di/Inject.h"
#include "engine/rx/Subscription.h"

namespace App {

class StageState;

// Where the stage's toasts appear: every text added to the stage's toast queue from now on shows as
// one toast, newest last. At most MaxToasts are on screen; a new one sends the oldest away at once.
class ToastMessageContainerUI final : public engine::core::Component {
public:
    static constexpr int MaxToasts = 4;

    using InitInject = engine::di::Inject<StageState&, ToastMessageUI::Pool&>;
    void Init(StageState& stageState, ToastMessageUI::Pool& pool);

    // The toasts on screen now.
    int ShownCount() const;

private:
    void MakeRoom();

    ToastMessageUI::Pool* _pool = nullptr;
    engine::rx::Subscription _toastAdded;
};

} // namespace App

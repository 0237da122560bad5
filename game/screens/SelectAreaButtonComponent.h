#pragma once

#include "game/frame/ManageUI.h"
#include "game/rules/player/SelectAreaHandler.h"

#include "engine/di/Inject.h"

namespace engine::mediator {
class Mediator;
}

namespace App {

// A heads-up button that opens the panel of its type, as if its area had been tapped at the
// overview zoom.
class SelectAreaButtonComponent final : public TargetItemUI {
public:
    static constexpr int Zoom = 50;

    using InitInject = engine::di::Inject<engine::mediator::Mediator&>;
    void Init(engine::mediator::Mediator& mediator);

private:
    Player::Commands::SelectAreaCommand _cmd;
};

} // namespace App

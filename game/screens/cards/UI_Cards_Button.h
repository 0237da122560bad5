#pragma once

#include "game/frame/ManageUI.h"
#include "game/rules/player/SelectAreaHandler.h"

#include "engine/di/Inject.h"
#include "engine/rx/Subscription.h"

namespace App::Rewards {
class CardState;
}
namespace engine::mediator {
class Mediator;
}

namespace App {

class CountNotifyUI;

// The cards' heads-up button: opens the cards panel and carries the badge of the card levels owned
// out of all card levels of the stage.
class UI_Cards_Button final : public TargetItemUI {
public:
    static constexpr int Zoom = 50;

    // The badge.
    App::CountNotifyUI* CountNotifyUI = nullptr;

    using InitInject = engine::di::Inject<engine::mediator::Mediator&, Rewards::CardState&>;
    void Init(engine::mediator::Mediator& mediator, Rewards::CardState& cardState);

private:
    Player::Commands::SelectAreaCommand _cmd;
    engine::rx::Subscription _totalChanged;
};

} // namespace App

#pragma once

#include "game/frame/ManageUI.h"
#include "game/rules/player/SelectAreaHandler.h"

#include "engine/di/Inject.h"

namespace App::BarnFind {
class BarnFindState;
}
namespace engine::mediator {
class Mediator;
}

namespace App {

class UIState;

// The heads-up barn-find button: on screen only while an offer waits for the player's answer (the
// barn-find panel shows and hides it); a tap opens the barn-find panel.
class BarnFindButtonComponent final : public TargetItemUI {
public:
    static constexpr int Zoom = 50;

    using InitInject = engine::di::Inject<UIState&, engine::mediator::Mediator&, BarnFind::BarnFindState&>;
    void Init(UIState& uiState, engine::mediator::Mediator& mediator, BarnFind::BarnFindState& barnFindState);

    // Brought back only while an offer waits.
    void UpdateActive() override;

private:
    bool OfferWaiting() const;

    Player::Commands::SelectAreaCommand _cmd;
    BarnFind::BarnFindState* _barnFindState = nullptr;
};

} // namespace App

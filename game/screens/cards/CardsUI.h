#pragma once

#include "game/screens/cards/CardItemUI.h"

#include "engine/core/Component.h"
#include "engine/di/Inject.h"

#include <vector>

namespace App::Rewards {
class CardState;
}
namespace engine::core {
class RectTransform;
}

namespace App {

// The cards screen's list: one row for each card of the stage, in the stage's card order. The rows
// are made when the screen starts and live as long as it.
class CardsUI final : public engine::core::Component {
public:
    engine::core::RectTransform* CardsContainer = nullptr;

    using InitInject = engine::di::Inject<Rewards::CardState&, CardItemUI::Pool&>;
    void Init(Rewards::CardState& cardState, CardItemUI::Pool& rowPool);

    const std::vector<CardItemUI*>& Rows() const { return _rows; }

private:
    std::vector<CardItemUI*> _rows;
};

} // namespace App

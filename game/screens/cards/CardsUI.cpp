/*
 * Spawns one pooled row for each entry of the card collection and, when a container is set,
 * appends it there as the last child, so the children keep the collection's order.
 */
#include "game/screens/cards/CardsUI.h"

#include "game/rules/rewards/CardState.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"

namespace App {

void CardsUI::Init(Rewards::CardState& cardState, CardItemUI::Pool& rowPool) {
    _rows.reserve(static_cast<std::size_t>(cardState.CardsRx().Count()));
    for (const auto& entry : cardState.CardsRx()) {
        CardItemUI& row = rowPool.Spawn(entry.Value);
        if (CardsContainer != nullptr) {
            row.GetTransform().SetParent(&CardsContainer->GetTransform(), false);
            row.GetTransform().SetAsLastSibling();
        }
        _rows.push_back(&row);
    }
}

} // namespace App

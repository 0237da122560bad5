/*
 * Offers the card values as read-only reactive references, so that readers need neither the card
 * state nor the Card type. Since these are references and not copies, a later change of a card's
 * value is seen here without any update step.
 */
#pragma once

#include "engine/di/Inject.h"
#include "engine/rx/IReadOnlyReactiveProperty.h"

namespace AppData::Configs {

class ICardState;

// The cards' effective values (level and the player's setting together), each the card's own value.
class CardsConfig {
public:
    using Inject = engine::di::Inject<ICardState&>;
    explicit CardsConfig(ICardState& cardState);
    CardsConfig(const CardsConfig&) = delete;
    CardsConfig& operator=(const CardsConfig&) = delete;

    // A reference cannot be rebound, so each member follows the same card for the object's whole
    // life.
    const engine::rx::IReadOnlyReactiveProperty<float>& Negotiator;
    const engine::rx::IReadOnlyReactiveProperty<float>& Octopus;
    const engine::rx::IReadOnlyReactiveProperty<float>& MarketplaceManager;
    const engine::rx::IReadOnlyReactiveProperty<float>& NinjaHands;
    const engine::rx::IReadOnlyReactiveProperty<float>& ScrapMonkey;
    const engine::rx::IReadOnlyReactiveProperty<float>& PartsDepartmentManager;
    const engine::rx::IReadOnlyReactiveProperty<float>& ToolRentalManager;
    const engine::rx::IReadOnlyReactiveProperty<float>& FellOffTheTruck;
};

} // namespace AppData::Configs

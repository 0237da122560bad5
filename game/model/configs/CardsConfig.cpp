/*
 * Binds each reference to the value of one card, read once from the card state during
 * construction. The card state itself is not kept, but the cards must outlive this object.
 */
#include "game/model/configs/CardsConfig.h"

#include "game/model/configs/ICardState.h"
#include "game/model/upgrades/Card.h"

namespace AppData::Configs {

CardsConfig::CardsConfig(ICardState& cardState)
    : Negotiator(cardState.NegotiatorCard().Value())
    , Octopus(cardState.OctopusCard().Value())
    , MarketplaceManager(cardState.MarketplaceManagerCard().Value())
    , NinjaHands(cardState.NinjaHandsCard().Value())
    , ScrapMonkey(cardState.ScrapMonkeyCard().Value())
    , PartsDepartmentManager(cardState.PartsDepartmentManagerCard().Value())
    , ToolRentalManager(cardState.ToolRentalManagerCard().Value())
    , FellOffTheTruck(cardState.FellOffTheTruckCard().Value()) {}

} // namespace AppData::Configs

#pragma once

namespace AppData::Cards {
class Card;
}

namespace AppData::Configs {

// What the card views read of the stage's card state: the eight cards by role. The card state
// implements it; the cards live as long as the stage.
class ICardState {
public:
    virtual ~ICardState() = default;
    virtual const Cards::Card& NegotiatorCard() const = 0;
    virtual const Cards::Card& OctopusCard() const = 0;
    virtual const Cards::Card& MarketplaceManagerCard() const = 0;
    virtual const Cards::Card& NinjaHandsCard() const = 0;
    virtual const Cards::Card& ScrapMonkeyCard() const = 0;
    virtual const Cards::Card& PartsDepartmentManagerCard() const = 0;
    virtual const Cards::Card& ToolRentalManagerCard() const = 0;
    virtual const Cards::Card& FellOffTheTruckCard() const = 0;
};

} // namespace AppData::Configs

#pragma once

#include <string_view>

namespace AppData::Upgrades {
class EntityUpgrade;
}

namespace AppData::Entities {

// What a card goal reads of the stage's card state: the card upgrades by name. The card state
// implements it; the upgrades live as long as the stage.
class ICardUpgrades {
public:
    virtual ~ICardUpgrades() = default;
    // Null when there is no card of that name.
    virtual Upgrades::EntityUpgrade* FindCardUpgrade(std::string_view name) const = 0;
};

} // namespace AppData::Entities

/*
 * Copies the card references and their properties out of the cards asset once, at construction,
 * and builds the ordered card list from those copies. The asset pointer itself is not kept.
 */
#include "game/model/blueprints/CardsBP.h"

#include "game/model/assets/CardsSO.h"

#include <stdexcept>

namespace Blueprint::Stage1 {

namespace {

// Turns a null asset into an exception before anything is read from it, and otherwise returns a
// reference to the caller's asset.
const AppData::CardsSO& Required(const std::shared_ptr<AppData::CardsSO>& config) {
    if (config == nullptr) {
        throw std::invalid_argument("the cards need their cards asset");
    }
    return *config;
}

} // namespace

// Only the first initialiser goes through Required; the later ones use config directly and depend
// on that check having run.
CardsBP::CardsBP(std::shared_ptr<AppData::CardsSO> config)
    : _negotiator(Required(config).Negotiator)
    , _octopus(config->Octopus)
    , _marketplaceManager(config->MarketplaceManager)
    , _ninjaHands(config->NinjaHands)
    , _scrapMonkey(config->ScrapMonkey)
    , _partsDepartmentManager(config->PartsDepartmentManager)
    , _toolRentalManager(config->ToolRentalManager)
    , _fellOffTheTruck(config->FellOffTheTruck)
    , _negotiatorProperty(config->NegotiatorProperty)
    , _octopusProperty(config->OctopusProperty)
    , _marketplaceManagerProperty(config->MarketplaceManagerProperty)
    , _ninjaHandsProperty(config->NinjaHandsProperty)
    , _scrapMonkeyProperty(config->ScrapMonkeyProperty)
    , _partsDepartmentManagerProperty(config->PartsDepartmentManagerProperty)
    , _toolRentalManagerProperty(config->ToolRentalManagerProperty)
    , _fellOffTheTruckProperty(config->FellOffTheTruckProperty)
    , _cards{_negotiator,        _octopus,        _marketplaceManager,
             _ninjaHands,        _scrapMonkey,    _partsDepartmentManager,
             _toolRentalManager, _fellOffTheTruck} {}

} // namespace Blueprint::Stage1

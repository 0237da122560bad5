/*
 * Refills the tool shop: it empties the old offer, then draws blueprints at random from the
 * stage's list and creates a new tool for each draw. The number of draws is fixed by
 * ShopOfferSize, however few blueprints the stage has.
 */
#include "game/rules/toolrental/RefreshToolShopHandler.h"

#include "game/model/blueprints/IStageBP.h"
#include "game/rules/GameState.h"
#include "game/rules/toolrental/ToolRentalState.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/random/IRandom.h"

#include <memory>

namespace App::ToolRental::Commands {

RefreshToolShopHandler::RefreshToolShopHandler(App::GameState& gameState,
                                               AppData::Entities::Tool::Factory& toolFactory,
                                               Blueprint::Stage1::IStageBP& stageBP,
                                               engine::random::IRandom& random,
                                               Quillaret::Common::IFeatureLogger& logger)
    : _toolRentalState(gameState.ToolRentalState)
    , _toolFactory(toolFactory)
    , _stageBP(stageBP)
    , _random(random)
    , _logger(logger) {}

bool RefreshToolShopHandler::Handle(const RefreshToolShopCommand&) {
    auto& shop = _toolRentalState.ToolShop();
    // Cleared before the check for tools, so a stage without any ends up with an empty shop, not
    // the old offer.
    shop.Clear();
    const auto& tools = _stageBP.AllTools();
    // Returning here also keeps the draw below from being asked for an index into an empty list.
    if (tools.empty()) {
        _logger.Warning("the stage has no tools to offer in the tool shop");
        return false;
    }
    for (int i = 0; i < ToolRentalState::ShopOfferSize; ++i) {
        const auto& blueprint = tools[_random.Index(tools.size())];
        shop.Add(std::shared_ptr<AppData::Entities::Tool>(_toolFactory.Create(blueprint, nullptr)));
    }
    return true;
}

} // namespace App::ToolRental::Commands

#pragma once

#include "game/frame/TickTimer.h"
#include "game/shared/FeatureLogger.h"
#include "game/world/bots/BaseBot.h"

#include "engine/di/Inject.h"

#include <memory>

namespace AppData::Bots {
class YardManagerBot;
}
namespace App::Marketplace {
class MarketplaceState;
}

namespace App {

class GameState;

// The marketplace manager: each minute it buys the dearest offers of the marketplace at its card's
// discount, as many as its rate has saved up and the yard has room for, and only those it can pay.
class YardManagerBotAI final : public BaseBot {
public:
    using Inject = engine::di::Inject<engine::mediator::Mediator&, GameState&, Marketplace::MarketplaceState&,
                                      TickTimer::Pool&, AppData::Bots::YardManagerBot&,
                                      Quillaret::Common::FeatureLogger::Factory&, engine::rx::MessageBus&>;
    YardManagerBotAI(engine::mediator::Mediator& mediator, GameState& gameState,
                     Marketplace::MarketplaceState& marketplaceState, TickTimer::Pool& tickTimerPool,
                     AppData::Bots::YardManagerBot& config,
                     Quillaret::Common::FeatureLogger::Factory& loggerFactory, engine::rx::MessageBus& bus);

    void OnTimer() override;

    // Vehicles saved up but not yet bought; fractions carry over from minute to minute.
    float VehicleBuyAccumulator() const { return _vehicleBuyAccumulator; }
    // Its Trace lines are written only once the level is raised to Trace.
    void SetLoggingLevel(Quillaret::Common::FeatureLoggingLevel level);

private:
    float _vehicleBuyAccumulator = 0.0f;
    GameState& _gameState;
    Quillaret::Common::FeatureLogger::Factory& _loggerFactory;
    std::unique_ptr<Quillaret::Common::FeatureLogger> _logger;
    AppData::Bots::YardManagerBot& _config;
    Marketplace::MarketplaceState& _marketplaceState;
};

} // namespace App

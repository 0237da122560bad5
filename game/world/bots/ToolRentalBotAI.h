#pragma once

#include "game/frame/TickTimer.h"
#include "game/shared/FeatureLogger.h"
#include "game/world/bots/BaseBot.h"

#include "engine/di/Inject.h"

#include <memory>

namespace AppData::Bots {
class ToolRentalBot;
}
namespace App::ToolRental {
class ToolRentalState;
}

namespace App {

class StageState;

// The tool-rental manager: each minute it throws away worn-out tools and buys the best tools of the
// shop at its card's discount, as many as its rates have saved up, the storage has room for and the
// money pays.
class ToolRentalBotAI final : public BaseBot {
public:
    using Inject = engine::di::Inject<engine::mediator::Mediator&, ToolRental::ToolRentalState&, StageState&,
                                      TickTimer::Pool&, AppData::Bots::ToolRentalBot&,
                                      Quillaret::Common::FeatureLogger::Factory&, engine::rx::MessageBus&>;
    ToolRentalBotAI(engine::mediator::Mediator& mediator, ToolRental::ToolRentalState& toolRentalState,
                    StageState& stageState, TickTimer::Pool& tickTimerPool,
                    AppData::Bots::ToolRentalBot& config,
                    Quillaret::Common::FeatureLogger::Factory& loggerFactory, engine::rx::MessageBus& bus);

    void OnTimer() override;

    float ToolsToBuyAccumulator() const { return _toolsToBuyAccumulator; }
    float ToolsToScrapAccumulator() const { return _toolsToScrapAccumulator; }
    // Its Trace lines are written only once the level is raised to Trace.
    void SetLoggingLevel(Quillaret::Common::FeatureLoggingLevel level);

private:
    void ScrapWornOutTools();
    void BuyTools();

    float _toolsToBuyAccumulator = 0.0f;
    float _toolsToScrapAccumulator = 0.0f;
    Quillaret::Common::FeatureLogger::Factory& _loggerFactory;
    std::unique_ptr<Quillaret::Common::FeatureLogger> _logger;
    AppData::Bots::ToolRentalBot& _config;
    ToolRental::ToolRentalState& _toolRentalState;
    // The money each buy is checked against.
    StageState& _stageState;
};

} // namespace App

#pragma once

#include "game/frame/TickTimer.h"
#include "game/shared/FeatureLogger.h"
#include "game/world/bots/BaseBot.h"

#include "engine/di/Inject.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace AppData::Bots {
class PartsDepartmentBot;
}
namespace App::PartsShop {
class PartsShopState;
}

namespace App {

// The parts-department manager: each minute it reserves the most valuable free parts of the yard's
// vehicles for the department's picking queue, as many as its rate has saved up and the storage holds.
class PartsDepartmentBotAI final : public BaseBot {
public:
    using Inject = engine::di::Inject<engine::mediator::Mediator&, PartsShop::PartsShopState&,
                                      TickTimer::Pool&, AppData::Bots::PartsDepartmentBot&,
                                      Quillaret::Common::FeatureLogger::Factory&, engine::rx::MessageBus&>;
    PartsDepartmentBotAI(engine::mediator::Mediator& mediator, PartsShop::PartsShopState& partsShopState,
                         TickTimer::Pool& tickTimerPool, AppData::Bots::PartsDepartmentBot& config,
                         Quillaret::Common::FeatureLogger::Factory& loggerFactory,
                         engine::rx::MessageBus& bus);

    void OnTimer() override;

    float PartsPerMinuteAccumulator() const { return _partsPerMinuteAccumulator; }
    // Its Trace lines are written only once the level is raised to Trace.
    void SetLoggingLevel(Quillaret::Common::FeatureLoggingLevel level);

private:
    // Parts reserved per vehicle in one round, to tell how many vehicles they came from.
    struct VehicleCount {
        std::int64_t VehicleId = 0;
        int Count = 0;
    };

    float _partsPerMinuteAccumulator = 0.0f;
    AppData::Bots::PartsDepartmentBot& _config;
    Quillaret::Common::FeatureLogger::Factory& _loggerFactory;
    std::unique_ptr<Quillaret::Common::FeatureLogger> _logger;
    PartsShop::PartsShopState& _partsShopState;
    std::vector<VehicleCount> _vehicleCounts;
};

} // namespace App

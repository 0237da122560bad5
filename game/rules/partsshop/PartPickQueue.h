#pragma once

#include "game/frame/TimeStepLoop.h"

#include "engine/di/Inject.h"
#include "engine/rx/Subscription.h"

#include <memory>
#include <vector>

namespace AppData::Configs {
class CardsConfig;
}
namespace AppData::Entities {
class VehiclePart;
}
namespace engine::mediator {
class Mediator;
}
namespace engine::rx {
class MessageBus;
}

namespace App::PartsShop {

class PartsShopState;

// Works the parts department's picking queue: the first parts of the queue, as many as the Octopus
// card allows, are taken off their vehicles side by side, each gaining one step's share of the
// NinjaHands time per simulation step; a part taken off goes into the storage. The picking screen
// shows this queue and lets the player cancel a part, but the department works whether a screen is
// open or not, so the stage runs by itself (and headless).
class PartPickQueue {
public:
    static constexpr const char* LoopName = "Part Pick Queue";

    using Inject =
        engine::di::Inject<engine::mediator::Mediator&, PartsShopState&, AppData::Configs::CardsConfig&,
                           TimeStepLoop::Pool&, engine::rx::MessageBus&>;
    PartPickQueue(engine::mediator::Mediator& mediator, PartsShopState& partsShopState,
                  AppData::Configs::CardsConfig& cardsConfig, TimeStepLoop::Pool& loops,
                  engine::rx::MessageBus& bus);
    ~PartPickQueue();
    PartPickQueue(const PartPickQueue&) = delete;
    PartPickQueue& operator=(const PartPickQueue&) = delete;

    // How many parts are worked on at once (at least one).
    int PartsInParallel() const;
    // The seconds one part takes (never less than one step).
    float SecondsPerPart(float step) const;

    void Step(float step);

private:
    void LeaveStage();

    engine::mediator::Mediator& _mediator;
    PartsShopState& _partsShopState;
    AppData::Configs::CardsConfig& _cardsConfig;
    TimeStepLoop::Pool& _loops;
    TimeStepLoop* _loop = nullptr;
    // The parts worked on this step; completing one changes the queue, so the step works on a copy.
    std::vector<std::shared_ptr<AppData::Entities::VehiclePart>> _working;
    engine::rx::Subscription _sceneLoad;
};

} // namespace App::PartsShop

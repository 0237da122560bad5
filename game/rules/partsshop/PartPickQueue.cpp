#include "game/rules/partsshop/PartPickQueue.h"

#include "game/model/configs/CardsConfig.h"
#include "game/model/vehicles/VehiclePart.h"
#include "game/rules/partsshop/CancelTakePartHandler.h"
#include "game/rules/partsshop/PartsShopState.h"
#include "game/rules/partsshop/TakePartByPlayerCompletedHandler.h"
#include "game/shared/SceneLoadMessage.h"

#include "engine/mediator/Mediator.h"
#include "engine/rx/MessageBus.h"

#include <algorithm>
#include <cmath>

namespace App::PartsShop {

namespace {

// The most parts a card can ever have worked on at once; the working copy is reserved for it.
constexpr int MostInParallel = 64;

} // namespace

PartPickQueue::PartPickQueue(engine::mediator::Mediator& mediator, PartsShopState& partsShopState,
                             AppData::Configs::CardsConfig& cardsConfig, TimeStepLoop::Pool& loops,
                             engine::rx::MessageBus& bus)
    : _mediator(mediator)
    , _partsShopState(partsShopState)
    , _cardsConfig(cardsConfig)
    , _loops(loops) {
    _working.reserve(MostInParallel);
    _loop = &_loops.Spawn(LoopName);
    _loop->SetOnTimer([this](float step) { Step(step); });
    _sceneLoad = bus.Receive<Quillaret::Common::SceneLoadMessage>().Subscribe(
        [this](const Quillaret::Common::SceneLoadMessage&) { LeaveStage(); });
}

PartPickQueue::~PartPickQueue() {
    LeaveStage();
}

int PartPickQueue::PartsInParallel() const {
    const float octopus = _cardsConfig.Octopus.Value();
    if (!std::isfinite(octopus)) {
        return 1;
    }
    return std::clamp(static_cast<int>(std::nearbyint(octopus)), 1, MostInParallel);
}

float PartPickQueue::SecondsPerPart(float step) const {
    const float seconds = _cardsConfig.NinjaHands.Value();
    // No card time may make a part instant or never done: at least one step, and a broken value
    // counts as one step.
    return std::isfinite(seconds) && seconds > step ? seconds : step;
}

void PartPickQueue::Step(float step) {
    auto& queue = _partsShopState.PickingParts;
    if (queue.Empty()) {
        return;
    }
    const int count = std::min(PartsInParallel(), queue.Count());
    _working.clear();
    for (int i = 0; i < count; ++i) {
        _working.push_back(queue[i]);
    }
    const float gain = step / SecondsPerPart(step);
    for (const auto& part : _working) {
        // A part that left the queue during this step (cancelled, or taken off while an earlier
        // part's completion was told) is no longer the department's to work on: a stale tick could
        // otherwise complete a cancelled part and put it in the storage.
        if (part == nullptr || !queue.Contains(part)) {
            continue;
        }
        if (!part->PickingCompleted.Value()) {
            part->PickingProgress.Set(std::min(1.0f, part->PickingProgress.Value() + gain));
        }
        if (!part->PickingCompleted.Value()) {
            continue;
        }
        using Completed = Commands::TakePartByPlayerCompletedHandler::TakePartByPlayerCompletedCommand;
        if (_mediator.Send(Completed(part)) == nullptr) {
            // Its vehicle is gone or no longer has it: it must not hold a place in the queue forever.
            _mediator.Send(Commands::CancelTakePartHandler::CancelTakePartCommand(part));
        }
    }
    _working.clear();
}

void PartPickQueue::LeaveStage() {
    _sceneLoad.Dispose();
    if (_loop != nullptr) {
        TimeStepLoop* loop = _loop;
        _loop = nullptr;
        if (_loops.IsActive(*loop)) {
            _loops.Despawn(*loop);
        }
    }
}

} // namespace App::PartsShop

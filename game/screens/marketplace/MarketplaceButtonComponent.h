#pragma once

#include "game/frame/ManageUI.h"
#include "game/rules/player/SelectAreaHandler.h"

#include "engine/di/Inject.h"
#include "engine/rx/CompositeDisposable.h"

#include <cstdint>

namespace App::Jobs {
class JobsState;
}
namespace engine::mediator {
class Mediator;
}

namespace App {

class CountNotifyUI;

// The marketplace's heads-up button: opens the marketplace panel and carries the tow-truck badge,
// the pickups under way out of those no truck has taken yet.
class MarketplaceButtonComponent final : public TargetItemUI {
public:
    static constexpr int Zoom = 50;

    CountNotifyUI* Counter = nullptr;

    using InitInject = engine::di::Inject<engine::mediator::Mediator&, Jobs::JobsState&>;
    void Init(engine::mediator::Mediator& mediator, Jobs::JobsState& jobsState);

    void UpdateMarketplaceCounter();

private:
    Player::Commands::SelectAreaCommand _cmd;
    std::int32_t _takenTowTruckJobs = 0;
    std::int32_t _totalTowTruckJobs = 0;
    engine::rx::CompositeDisposable _subscriptions;
};

} // namespace App

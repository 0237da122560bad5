#pragma once

#include "game/screens/hud/CountingLabel.h"
#include "game/shared/Consts.h"

#include "engine/core/Component.h"
#include "engine/di/Inject.h"
#include "engine/rx/Subscription.h"

namespace engine::tween {
class TweenManager;
}
namespace engine::ui {
class Text;
}
namespace App::Missions {
class StatisticsState;
}

namespace App {

class StatisticGraphUI;

// The heads-up money counter: it counts to the stage's money as it changes, over the small chart of the
// money's change per minute.
class IncomeStatusUI final : public engine::core::Component {
public:
    engine::ui::Text* MoneyText = nullptr;
    // May be absent.
    StatisticGraphUI* IncomeGraph = nullptr;

    using InitInject = engine::di::Inject<Missions::StatisticsState&, engine::tween::TweenManager&>;
    void Init(Missions::StatisticsState& statisticsState, engine::tween::TweenManager& tweens);

    void SetMoneyText(float money) { _label.SetText(money); }
    // The last value counted to.
    float Money() const { return _label.Target(); }

protected:
    void OnDestroy() override { _label.Stop(); }

private:
    CountingLabel _label{Consts::TextSprites::MONEY};
    engine::rx::Subscription _moneyChanged;
};

} // namespace App

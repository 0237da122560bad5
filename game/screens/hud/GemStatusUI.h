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
namespace App::Rewards {
class RewardsState;
}

namespace App {

// The heads-up gem counter; it counts to every new number of gems.
class GemStatusUI final : public engine::core::Component {
public:
    engine::ui::Text* GemText = nullptr;

    using InitInject = engine::di::Inject<Rewards::RewardsState&, engine::tween::TweenManager&>;
    void Init(Rewards::RewardsState& rewardsState, engine::tween::TweenManager& tweens);

    void SetGemsText(float gems) { _label.SetText(gems); }
    // The last value counted to.
    float Gems() const { return _label.Target(); }

protected:
    void OnDestroy() override { _label.Stop(); }

private:
    CountingLabel _label{Consts::TextSprites::GEM};
    engine::rx::Subscription _gemsChanged;
};

} // namespace App

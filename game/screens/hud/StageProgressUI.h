#pragma once

#include "engine/core/Component.h"
#include "engine/di/Inject.h"
#include "engine/rx/Subscription.h"

#include <vector>

namespace engine::ui {
class Image;
class Slider;
} // namespace engine::ui
namespace App::Upgrades {
class UpgradeState;
}

namespace App {

// The heads-up stage progress: a bar of the share of upgrade levels bought and a row of stars, the
// earned ones yellow and the rest grey.
class StageProgressUI final : public engine::core::Component {
public:
    // In display order.
    std::vector<engine::ui::Image*> Stars;
    engine::ui::Slider* ProgressSlider = nullptr;

    using InitInject = engine::di::Inject<Upgrades::UpgradeState&>;
    void Init(Upgrades::UpgradeState& upgradeState);

    void SetStars(int stars);

private:
    engine::rx::Subscription _progressChanged;
    engine::rx::Subscription _starsChanged;
};

} // namespace App

#pragma once

#include "game/frame/GameUserInterfaceType.h"
#include "game/rules/player/SelectAreaHandler.h"

#include "engine/core/Component.h"
#include "engine/di/Inject.h"

namespace engine::mediator {
class Mediator;
}
namespace engine::ui {
class Button;
class Image;
class Slider;
class Text;
} // namespace engine::ui

namespace App {

class StatisticGraphUI;

// A department of the statistics screen: its rate per minute, its speed or upgrade progress, the
// progress bar, a small chart and a button that takes the player there.
class DepartmentItemUI final : public engine::core::Component {
public:
    static constexpr int Zoom = 35;

    GameUserInterfaceType Type = GameUserInterfaceType::None; // the department's area
    engine::ui::Image* Icon = nullptr;
    engine::ui::Text* Name = nullptr;
    engine::ui::Text* Income = nullptr;
    engine::ui::Text* Speed = nullptr;
    engine::ui::Button* GoButton = nullptr;
    engine::ui::Slider* UpgradeProgress = nullptr; // 0..1
    StatisticGraphUI* IncomeGraph = nullptr;

    using InitInject = engine::di::Inject<engine::mediator::Mediator&>;
    void Init(engine::mediator::Mediator& mediator);

private:
    Player::Commands::SelectAreaCommand _cmd;
};

} // namespace App

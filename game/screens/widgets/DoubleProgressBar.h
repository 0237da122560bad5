#pragma once

#include "engine/core/Component.h"

namespace engine::ui {
class Image;
}

namespace App {

// Two fill images stacked in one bar; whoever owns the bar writes both fill amounts.
class DoubleProgressBar final : public engine::core::Component {
public:
    engine::ui::Image* Progress1 = nullptr;
    engine::ui::Image* Progress2 = nullptr;

    void Init() {}
};

} // namespace App

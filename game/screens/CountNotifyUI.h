#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace engine::ui {
class Text;
}

namespace App {

// The small "{done}/{of}" badge on buttons and lists.
class CountNotifyUI final : public engine::core::Component {
public:
    engine::ui::Text* CountText = nullptr;
    std::int32_t Completed = 0;
    std::int32_t Max = 0;
    std::int32_t Count = 0;

    void SetNumberOutOfMax(std::int32_t completed, std::int32_t max);
};

} // namespace App

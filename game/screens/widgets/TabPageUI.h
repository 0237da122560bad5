#pragma once

#include "engine/core/Component.h"
#include "engine/rx/Subscription.h"

namespace engine::core {
class SceneObject;
}
namespace engine::ui {
class Toggle;
}

namespace App {

// The page of one tab: active exactly while the tab's toggle is on. Put it on the tab; without a
// toggle of its own naming, the tab is the toggle on the same object.
class TabPageUI final : public engine::core::Component {
public:
    engine::ui::Toggle* Tab = nullptr;
    engine::core::SceneObject* Page = nullptr;

    void Init();

private:
    engine::rx::Subscription _subscription;
};

} // namespace App

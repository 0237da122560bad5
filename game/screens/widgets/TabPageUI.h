#pragma once

#include "engine/core/Component.h"
#include "engine/di/Inject.h"
#include "engine/rx/Subscription.h"

namespace engine::core {
class SceneObject;
}
namespace engine::ui {
class Toggle;
}

namespace App {

// A tab of a panel: the page is active exactly while the tab's toggle is on. The toggle is the
// one on the tab's own object unless another is named; toggles of one group make the pages of a
// panel show one at a time.
class TabPageUI final : public engine::core::Component {
public:
    engine::ui::Toggle* Tab = nullptr;
    engine::core::SceneObject* Page = nullptr;

    using InitInject = engine::di::Inject<>;
    void Init();

private:
    engine::rx::Subscription _tabSubscription;
};

} // namespace App

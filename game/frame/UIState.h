#pragma once

#include "engine/di/Inject.h"
#include "engine/rx/ReactiveDictionary.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"
#include "game/frame/GameUserInterfaceType.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <map>
#include <vector>

namespace App {

class ManageUI;
class ManagementClickAreaBehavior;
class TargetItemUI;

// The stage's UI state: its panels, heads-up buttons, tappable world areas and touches.
class UIState {
public:
    using ClickAreas = std::vector<ManagementClickAreaBehavior*>;

    using Inject = engine::di::Inject<const ClickAreas&>;
    // Two world areas of one type are a content error.
    explicit UIState(const ClickAreas& clickAreas);
    UIState(const UIState&) = delete;
    UIState& operator=(const UIState&) = delete;

    std::vector<App::ManageUI*> ManageUI;
    std::map<GameUserInterfaceType, ManagementClickAreaBehavior*> ManageClickAreas;
    engine::rx::ReactiveDictionary<GameUserInterfaceType, TargetItemUI*> TargetItems;
    engine::rx::ReactiveProperty<GameUserInterfaceType> CurrentManageUI{GameUserInterfaceType::None};
    engine::rx::Subject<glm::vec2> PlayerTappedDisplayPosition;
    engine::rx::Subject<glm::vec3> PlayerPannedWorldDelta;
    engine::rx::ReactiveProperty<bool> PlayerTouchActive{false};
};

} // namespace App

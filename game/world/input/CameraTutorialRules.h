#pragma once

#include "game/frame/GameUserInterfaceType.h"

#include "engine/rx/BehaviorSubject.h"

namespace App {

class TutorialFocusEntity;

// The tutorial's hold on the camera: what it follows and which world taps and pans it lets through.
// Read only while the stage's tutorial runs (TutorialState.TutorialEnabled); the tutorial script
// writes them.
class CameraTutorialRules {
public:
    CameraTutorialRules() = default;
    CameraTutorialRules(const CameraTutorialRules&) = delete;
    CameraTutorialRules& operator=(const CameraTutorialRules&) = delete;

    // The entity the camera follows, or null.
    engine::rx::BehaviorSubject<TutorialFocusEntity*> CameraFollowItem{nullptr};
    // The one management area a tap may select; None lets no tap through.
    GameUserInterfaceType AllowedTapItem = GameUserInterfaceType::None;
    bool IgnoreWorldTaps = false;
    bool IgnoreWorldPanning = false;
};

} // namespace App

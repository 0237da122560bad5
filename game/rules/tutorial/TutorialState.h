#pragma once

#include "engine/di/Inject.h"
#include "engine/rx/ReactiveCollection.h"
#include "engine/rx/ReactiveProperty.h"

namespace Blueprint::Stage1 {
class IStageBP;
}
namespace engine::di {
class Container;
}
namespace App {
class TutorialFocusEntity;
}

namespace App::Tutorial {

// The stage's tutorial flags. The scripted tutorial runs on a stage that carries a tutorial asset
// until its record holds a purchased upgrade; the script clears TutorialEnabled when it ends.
// The camera's follow target and the tap and pan filters the script sets live beside it, in the
// world's CameraTutorialRules.
class TutorialState {
public:
    using Inject = engine::di::Inject<engine::di::Container&, Blueprint::Stage1::IStageBP&>;
    TutorialState(engine::di::Container& container, Blueprint::Stage1::IStageBP& stageBP);
    TutorialState(const TutorialState&) = delete;
    TutorialState& operator=(const TutorialState&) = delete;

    // True while the stage's tutorial runs.
    engine::rx::ReactiveProperty<bool> TutorialEnabled{false};
    // The scene objects the tutorial can point the camera at, in the order they were made; an
    // entity stays listed for the life of this state.
    engine::rx::ReactiveCollection<TutorialFocusEntity*> FocusEntities;
};

} // namespace App::Tutorial

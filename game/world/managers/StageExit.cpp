/*
 * Joins the scene load message and the owner's own call into a single run of the leave step.
 */
#include "game/world/managers/StageExit.h"

#include "game/shared/SceneLoadMessage.h"

namespace App::Managers {

StageExit::StageExit(engine::rx::MessageBus& bus, std::function<void()> leave)
    : _leave(std::move(leave)) {
    _sceneLoad = bus.Receive<Quillaret::Common::SceneLoadMessage>().Subscribe(
        [this](const Quillaret::Common::SceneLoadMessage&) { Leave(); });
}

void StageExit::Leave() {
    if (_left) {
        return;
    }
    // Set before the leave step runs, so a nested call returns at once.
    _left = true;
    _sceneLoad.Dispose();
    if (_leave) {
        _leave();
    }
}

} // namespace App::Managers

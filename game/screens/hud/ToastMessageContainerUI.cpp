/*
 * Turns additions to the stage's message queue into pooled toasts and keeps their number within
 * the limit. The container keeps no list of its own: it reads count and age from its active
 * children, relying on each spawned toast becoming the last sibling.
 */
#include "game/screens/hud/ToastMessageContainerUI.h"

#include "game/rules/StageState.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace App {

namespace {

// The toasts below the container in their order on screen, oldest first.
template <class F>
void ForEachShown(const engine::core::Transform& container, F&& visit) {
    for (engine::core::Transform* child : container.Children()) {
        // Inactive children are toasts already given back, so they take up no room.
        if (!child->Object().ActiveSelf()) {
            continue;
        }
        if (auto* toast = child->Object().GetComponent<ToastMessageUI>()) {
            if (!visit(*toast)) {
                return;
            }
        }
    }
}

} // namespace

void ToastMessageContainerUI::Init(StageState& stageState, ToastMessageUI::Pool& pool) {
    _pool = &pool;
    _toastAdded = stageState.ToastMessages.ObserveAdd().Subscribe([this](const auto& added) {
        // Room is made before spawning: with 4 shown, one goes, leaving 3, and the new one makes 4
        // again.
        MakeRoom();
        _pool->Spawn(added.Value);
    });
}

int ToastMessageContainerUI::ShownCount() const {
    int count = 0;
    ForEachShown(GetTransform(), [&count](ToastMessageUI&) {
        ++count;
        return true;
    });
    return count;
}

void ToastMessageContainerUI::MakeRoom() {
    for (int shown = ShownCount(); shown >= MaxToasts; --shown) {
        ForEachShown(GetTransform(), [](ToastMessageUI& oldest) {
            oldest.Dismiss();
            // Stops at the first toast, so the walk does not go on after Dismiss has changed the
            // children.
            return false;
        });
    }
}

} // namespace App

/*
 * Keeps a marker moving up and down through a chain of tweens, each starting the next when it
 * completes. Init starts the chain once; Spawn and Despawn only resume or pause it along with
 * showing or hiding the object.
 */
#include "game/world/BuyCrossBehavior.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace App {

void BuyCrossBehavior::Init(engine::tween::TweenManager& tweens) {
    _tweens = &tweens;
    Bob(TopHeight);
}

void BuyCrossBehavior::Bob(float height) {
    // The exact float comparison holds because only the two constants are passed in: Bob(3) rises
    // to 3, then calls Bob(0).
    const float next = height == TopHeight ? BottomHeight : TopHeight;
    _tweens->MoveY(GetTransform(), height, BobSeconds)
        .SetEase(engine::tween::Ease::InOutSine)
        .SetUpdate(true)
        .OnComplete([this, next] { Bob(next); });
}

void BuyCrossBehavior::Spawn(glm::vec3 position) {
    GetTransform().SetPosition(position);
    if (_tweens != nullptr) {
        _tweens->Resume(&GetTransform());
    }
    Object().SetActive(true);
}

void BuyCrossBehavior::Despawn() {
    if (_tweens != nullptr) {
        // Paused rather than killed: only Init starts the chain, so a killed one would leave the
        // marker still at its next spawn.
        _tweens->Pause(&GetTransform());
    }
    Object().SetActive(false);
}

glm::vec3 BuyCrossBehavior::WorldPosition() const {
    return GetTransform().Position();
}

void BuyCrossBehavior::OnDestroy() {
    // The bobbing never ends by itself and writes through the transform.
    if (_tweens != nullptr) {
        _tweens->Kill(&GetTransform());
    }
}

} // namespace App

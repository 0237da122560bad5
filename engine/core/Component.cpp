/*
 * Stores a component's enabled and wants-update flags and passes real changes on to the owning
 * scene; before attachment only the flag changes, and the scene reads it later.
 */
#include "engine/core/Component.h"

#include "engine/core/Scene.h"

namespace engine::core {

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    // Before Awake no notice is needed, because Scene::Awaken checks the flag itself right after
    // calling Awake.
    if (_object != nullptr && _awoken) {
        _object->GetScene().NotifyActivation(*this);
    }
}

void Component::SetWantsUpdate(bool wantsUpdate) {
    if (_wantsUpdate == wantsUpdate) {
        return;
    }
    _wantsUpdate = wantsUpdate;
    if (_object != nullptr && !_destroyed) {
        if (wantsUpdate) {
            _object->GetScene().RegisterUpdater(*this);
        } else {
            _object->GetScene().UnregisterUpdater(*this);
        }
    }
}

} // namespace engine::core

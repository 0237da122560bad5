#pragma once

// Makers that give memory pools their views as scene components. The scene owns the objects; the
// pool only borrows the components.

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/di/MemoryPool.h"

#include <string>

namespace engine::pools {

// The top-level object of that name, made empty on first need so pooled objects stay grouped.
inline core::SceneObject& FindOrCreateGroup(core::Scene& scene, const std::string& groupName) {
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        core::SceneObject& root = scene.GetRoot(i);
        if (root.Name() == groupName && !root.IsDestroyed()) {
            return root;
        }
    }
    return scene.CreateObject(groupName);
}

// A new empty object under `groupName` (none: the top of the scene) with a new TView component,
// injected by the pool's container.
template <class TView>
std::function<di::MadeView<TView>(di::Container&)> MakeOnNewObject(core::Scene& scene, std::string groupName,
                                                                   std::string objectName = {}) {
    return [&scene, groupName = std::move(groupName), objectName = std::move(objectName)](di::Container& container) {
        core::Transform* parent = groupName.empty() ? nullptr : &FindOrCreateGroup(scene, groupName).GetTransform();
        core::SceneObject& object = scene.CreateObject(objectName.empty() ? "GameObject" : objectName, parent);
        TView& view = object.AddComponent<TView>();
        container.InjectInto(view);
        return di::MadeView<TView>::OwnedElsewhere(view);
    };
}

} // namespace engine::pools

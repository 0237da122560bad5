#pragma once

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"

#include <glm/glm.hpp>
#include <string>

namespace tests::support {

// A UI node below `parent` whose rectangle is centred on `centre`, in screen pixels.
inline engine::core::SceneObject& UiNode(engine::core::Scene& scene, engine::core::SceneObject& parent,
                                         const std::string& name, glm::vec2 centre, glm::vec2 size) {
    engine::core::SceneObject& object = scene.CreateObject(name, &parent.GetTransform());
    object.AddComponent<engine::core::RectTransform>().SetSizeDelta(size);
    object.GetTransform().SetPosition({centre.x, centre.y, 0.0f});
    return object;
}

} // namespace tests::support

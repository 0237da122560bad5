#pragma once

#include <vector>

namespace engine::core {
class SceneObject;
}
namespace engine::render {
class Animator;
}

namespace App {

// What a walker's follower needs of the walker on its object: the figure models to choose from and
// the animator of the chosen one (null until a model is chosen).
class IWalkerModels {
public:
    virtual ~IWalkerModels() = default;
    virtual const std::vector<engine::core::SceneObject*>& Models() const = 0;
    virtual engine::render::Animator* Animator() const = 0;
    virtual void SetAnimator(engine::render::Animator* animator) = 0;
};

} // namespace App

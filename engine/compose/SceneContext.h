#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine::compose {

// Marks a scene as having a dependency-injection context of its own and says how it is built:
// its parent ("" for the project context, "Stage" for the context of the stage scene loaded
// last) and the named installers that run first, in order. Scene components that are installers
// run after them, in scene order.
class SceneContext final : public core::Component {
public:
    std::string Parent;
    std::vector<std::string> Installers;
    // The context becomes the parent of later scenes that ask for "Stage".
    bool IsStage = false;
};

} // namespace engine::compose

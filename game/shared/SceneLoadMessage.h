#pragma once

namespace Quillaret::Common {

// Published just before another stage scene loads: every subscriber lets go of the current scene.
struct SceneLoadMessage {};

} // namespace Quillaret::Common

#pragma once

namespace engine::core {
class Scene;
class SceneObject;
} // namespace engine::core
namespace engine::di {
class Container;
}
namespace engine::ui {
class Button;
}

namespace App {

class DebugUI;
class PromptReviewBehavior;

// Puts the developer overlay on the UI scene's root canvas: a small "DEV" button at the end of the bottom bar
// that shows and hides a panel with the readout, the developer buttons and the log console. The
// objects are made here, not read from content, so a build without the developer tools carries
// none of them.
class DevOverlay {
public:
    static constexpr const char* ObjectName = "DevOverlay";

    // Builds the overlay under the scene's "RootCanvas" (the top of the scene when it has none) and
    // injects its components from `context`.
    DevOverlay(engine::core::Scene& scene, engine::di::Container& context);

    engine::core::SceneObject& Root() const { return *_root; }
    engine::core::SceneObject& Panel() const { return *_panel; }
    engine::ui::Button& ToggleButton() const { return *_toggle; }
    DebugUI& Debug() const { return *_debug; }
    PromptReviewBehavior& Console() const { return *_console; }

private:
    engine::core::SceneObject* _root = nullptr;
    engine::core::SceneObject* _panel = nullptr;
    engine::ui::Button* _toggle = nullptr;
    DebugUI* _debug = nullptr;
    PromptReviewBehavior* _console = nullptr;
};

} // namespace App

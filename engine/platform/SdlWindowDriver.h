#pragma once

#include "engine/app/CallbackList.h"
#include "engine/app/IDriver.h"
#include "engine/input/MouseTouches.h"

#include <array>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::input {
class ITouchSource;
}
namespace engine::render {
class SpriteCatalog;
}
namespace engine::gpu {
class GlRenderer;
}

namespace engine::platform {

// No window could be opened (no display, no GL 3.3); the message says what failed. A run without a
// display catches it and goes on headless.
class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WindowOptions {
    std::string Title = "Junkyard";
    // Portrait like the phone the layout is made for, at half its reference size.
    glm::ivec2 Size{540, 960};
    // Multisampling of the picture; off by default, as software rasterisers pay dearly for it.
    int Samples = 0;
    bool VSync = true;
};

// The windowed driver: a resizable SDL2 window with an OpenGL 3.3 core context and the GL renderer
// that draws into it. Each poll turns the window's events into the engine's:
//   - the left mouse button is finger 0 (press, drag, release), touch-screen fingers are fingers 1
//     and up, the wheel turns are wheel deltas: all into the touch source, which then advances;
//   - Escape is the back key, losing the focus pauses (and cancels held fingers), regaining it
//     resumes, closing the window quits;
//   - a resize sets the renderer's target to the window's new size.
// Present shows the renderer's last frame and swaps; without vsync it waits out the clock's target
// frame rate.
class SdlWindowDriver final : public app::IDriver {
public:
    SdlWindowDriver(input::ITouchSource& touches, const render::SpriteCatalog& sprites,
                    WindowOptions options = {}); // throws WindowError
    ~SdlWindowDriver() override;
    SdlWindowDriver(const SdlWindowDriver&) = delete;
    SdlWindowDriver& operator=(const SdlWindowDriver&) = delete;

    void PollEvents(app::AppEvents& events) override;
    double Now() const override;
    void Present(const app::FrameClock& clock) override;

    gpu::GlRenderer& Renderer() { return *_renderer; }
    glm::ivec2 WindowSize() const { return _size; }
    // The mouse in screen pixels (origin bottom-left), pressed or not: the UI's hover point.
    glm::vec2 MousePosition() const { return {_mouse.x, static_cast<float>(_size.y) - _mouse.y}; }

    // Runs after every poll, once the touches have advanced (the UI router goes here).
    app::CallbackHandle OnInput(std::function<void()> hook) { return _inputHooks.Add(std::move(hook)); }
    bool RemoveInputHook(app::CallbackHandle handle) { return _inputHooks.Remove(handle); }

private:
    int FingerFor(std::int64_t sdlFinger, bool create);
    void Resize(glm::ivec2 size);

    input::ITouchSource& _touches;
    input::MouseTouches _mouseTouches;
    WindowOptions _options;
    struct Window;
    std::unique_ptr<Window> _window;
    std::unique_ptr<gpu::GlRenderer> _renderer;
    glm::ivec2 _size;
    glm::vec2 _mouse{0.0f};
    std::array<std::int64_t, 9> _fingers{}; // SDL's ids of touch fingers 1..9; 0 is free
    app::CallbackList<> _inputHooks;
    double _nextFrameAt = 0.0;
};

} // namespace engine::platform

#pragma once

#include <memory>
#include <stdexcept>

namespace engine::gpu {

// No GL context could be made (no EGL, no usable driver); the message says what failed.
class GpuError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An OpenGL 3.3 core context with no window and no display: EGL's surfaceless platform (Mesa
// renders on the CPU when there is no GPU). It is current on the calling thread while it lives;
// drawing goes into a renderer's own framebuffer. For screenshots and tests.
class OffscreenContext {
public:
    OffscreenContext(); // throws GpuError
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    void MakeCurrent();

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace engine::gpu

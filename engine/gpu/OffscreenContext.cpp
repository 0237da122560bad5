/*
 * Makes an OpenGL 3.3 core context through EGL without any window, and makes it current on the
 * calling thread. The constructor's steps depend on each other: extension check, display, API,
 * context, then MakeCurrent, and a step that fails throws GpuError. The destructor releases them
 * in reverse.
 */
#include "engine/gpu/OffscreenContext.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <string>

namespace engine::gpu {

namespace {

// EGL errors are written as four hex digits, so EGL_BAD_ALLOC reads 0x3003.
std::string EglProblem(const char* what) {
    return std::string("offscreen GL: ") + what + " failed (EGL error 0x" + [] {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(eglGetError()));
        return std::string(hex);
    }() + ")";
}

} // namespace

struct OffscreenContext::State {
    EGLDisplay Display = EGL_NO_DISPLAY;
    EGLContext Context = EGL_NO_CONTEXT;
};

OffscreenContext::OffscreenContext()
    : _state(std::make_unique<State>()) {
    // This is a client extension, so it can be asked for before any display exists.
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        throw GpuError("offscreen GL: EGL has no surfaceless platform (install libegl-mesa0)");
    }
    _state->Display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0;
    EGLint minor = 0;
    if (_state->Display == EGL_NO_DISPLAY || !eglInitialize(_state->Display, &major, &minor)) {
        throw GpuError(EglProblem("eglInitialize"));
    }
    // eglCreateContext makes a context for the bound API, and EGL's default is OpenGL ES, so this
    // has to come first.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        eglTerminate(_state->Display);
        throw GpuError(EglProblem("eglBindAPI"));
    }
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                 3,
                                 EGL_CONTEXT_MINOR_VERSION,
                                 3,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                 EGL_NONE};
    _state->Context = eglCreateContext(_state->Display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (_state->Context == EGL_NO_CONTEXT) {
        eglTerminate(_state->Display);
        throw GpuError(EglProblem("eglCreateContext"));
    }
    MakeCurrent();
}

OffscreenContext::~OffscreenContext() {
    // EGL puts off destroying a context that is still current, so it is released first.
    eglMakeCurrent(_state->Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(_state->Display, _state->Context);
    eglTerminate(_state->Display);
}

void OffscreenContext::MakeCurrent() {
    // With no surfaces bound there is no window framebuffer to draw into; drawing needs a
    // framebuffer object.
    if (!eglMakeCurrent(_state->Display, EGL_NO_SURFACE, EGL_NO_SURFACE, _state->Context)) {
        throw GpuError(EglProblem("eglMakeCurrent"));
    }
}

} // namespace engine::gpu

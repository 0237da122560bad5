/*
 * Opens the SDL window and its GL context, and turns SDL's event queue into touches, wheel deltas
 * and app events. PollEvents drains the whole queue, then advances the touch source once and runs
 * the input hooks, so hooks see a finished set of touches. Mouse, finger and resize handling share
 * _size, which scales and flips positions to a bottom-left origin and is also what Present passes
 * to the renderer. The constructor builds SDL, window, context and renderer in that order, and the
 * destructor takes them down in reverse.
 */
#include "engine/platform/SdlWindowDriver.h"

#include "engine/app/AppEvents.h"
#include "engine/app/FrameClock.h"
#include "engine/gpu/GlRenderer.h"
#include "engine/input/ITouchSource.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

namespace engine::platform {

struct SdlWindowDriver::Window {
    SDL_Window* Handle = nullptr;
    SDL_GLContext Context = nullptr;
};

// The mouse adapter reads options.Size before options is moved from, and _size reads the
// moved-into _options; both depend on the members' declaration order. A throwing constructor never
// reaches the destructor, so the failure branches below undo what SDL has already started.
SdlWindowDriver::SdlWindowDriver(input::ITouchSource& touches, const render::SpriteCatalog& sprites,
                                 WindowOptions options)
    : _touches(touches)
    , _mouseTouches(touches, static_cast<float>(options.Size.y))
    , _options(std::move(options))
    , _window(std::make_unique<Window>())
    , _size(glm::max(_options.Size, glm::ivec2(1))) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw WindowError(std::string("window: no display (") + SDL_GetError() + ")");
    }
    // Without a display SDL falls back to drivers that show nothing; only someone who asks for one
    // by name gets it.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && (asked == nullptr || driver != asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw WindowError("window: no display");
    }
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws into its own framebuffer; the window only shows it.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    _window->Handle = SDL_CreateWindow(_options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       _size.x, _size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (_window->Handle == nullptr) {
        // The message is copied before any clean-up call, since later SDL calls may replace SDL's
        // error text.
        const std::string problem = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw WindowError("window: cannot open (" + problem + ")");
    }
    _window->Context = SDL_GL_CreateContext(_window->Handle);
    if (_window->Context == nullptr) {
        const std::string problem = SDL_GetError();
        SDL_DestroyWindow(_window->Handle);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw WindowError("window: no OpenGL 3.3 core context (" + problem + ")");
    }
    // The swap interval applies to the current context, which SDL_GL_CreateContext has just made
    // current.
    SDL_GL_SetSwapInterval(_options.VSync ? 1 : 0);
    int width = 0;
    int height = 0;
    // The system may grant another size than the one asked for, so the real drawable size replaces
    // it before the renderer is built. The renderer comes last because its GL objects need the
    // context.
    SDL_GL_GetDrawableSize(_window->Handle, &width, &height);
    _size = glm::max(glm::ivec2(width, height), glm::ivec2(1));
    _mouseTouches.SetWindowHeight(static_cast<float>(_size.y));
    _renderer = std::make_unique<gpu::GlRenderer>(sprites, _size, gpu::GlRendererOptions{_options.Samples});
}

SdlWindowDriver::~SdlWindowDriver() {
    _renderer.reset(); // its GL objects go while the context still exists
    SDL_GL_DeleteContext(_window->Context);
    SDL_DestroyWindow(_window->Handle);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Seconds from an arbitrary start, so only differences between two calls mean anything.
double SdlWindowDriver::Now() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// Maps an SDL finger id to a number from 1 to 9, or -1 when it has no slot. Slots hold the id plus
// one so that id 0 differs from a free slot: id 0 in the first slot is stored as 1 and returned as
// finger 1. Known ids are searched first, so a repeated press keeps its slot; only a press may
// claim a new one.
int SdlWindowDriver::FingerFor(std::int64_t sdlFinger, bool create) {
    for (std::size_t i = 0; i < _fingers.size(); ++i) {
        if (_fingers[i] == sdlFinger + 1) {
            return static_cast<int>(i) + 1;
        }
    }
    if (create) {
        for (std::size_t i = 0; i < _fingers.size(); ++i) {
            if (_fingers[i] == 0) {
                _fingers[i] = sdlFinger + 1;
                return static_cast<int>(i) + 1;
            }
        }
    }
    return -1; // more fingers than a hand: ignored
}

// Keeps the three holders of the window's size in step. The lower limit of 1 keeps a zero-sized
// window from giving the renderer an empty target.
void SdlWindowDriver::Resize(glm::ivec2 size) {
    _size = glm::max(size, glm::ivec2(1));
    _mouseTouches.SetWindowHeight(static_cast<float>(_size.y));
    _renderer->SetTargetSize(_size);
}

void SdlWindowDriver::PollEvents(app::AppEvents& events) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_QUIT:
            events.RequestQuit();
            break;
        case SDL_KEYDOWN:
            // Key repeats are dropped, so holding Escape counts as one press.
            if (event.key.keysym.sym == SDLK_ESCAPE && event.key.repeat == 0) {
                events.NotifyBackKey();
            }
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
                _mouseTouches.FocusLost();
                _touches.CancelAll();
                // With the slots emptied, later moves and releases of fingers held before the loss
                // find no slot and are ignored until a new press.
                _fingers.fill(0);
                events.NotifyPause(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                events.NotifyPause(false);
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                Resize({event.window.data1, event.window.data2});
                break;
            case SDL_WINDOWEVENT_CLOSE:
                events.RequestQuit();
                break;
            default:
                break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // A touch screen's fingers arrive as fingers below; SDL's mouse copies of them are skipped.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                _mouse = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
                if (event.type == SDL_MOUSEBUTTONDOWN) {
                    _mouseTouches.ButtonDown(_mouse);
                } else {
                    _mouseTouches.ButtonUp(_mouse);
                }
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                // Stored with no button held too, because MousePosition serves hovering; it stays
                // in SDL's top-left origin and is flipped there.
                _mouse = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
                _mouseTouches.Motion(_mouse);
            }
            break;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which != SDL_TOUCH_MOUSEID) {
                _mouseTouches.Wheel(event.wheel.preciseY);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // A move or release without a known press gives -1 and is dropped. In a 540 by 960
            // window, a finger at (0.5, 0.25) lands at (270, 720).
            const int finger = FingerFor(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (finger < 0) {
                break;
            }
            // Fingers come normalised to the window with y down.
            const glm::vec2 position{event.tfinger.x * static_cast<float>(_size.x),
                                     (1.0f - event.tfinger.y) * static_cast<float>(_size.y)};
            if (event.type == SDL_FINGERDOWN) {
                _touches.FingerDown(finger, position);
            } else if (event.type == SDL_FINGERMOTION) {
                _touches.FingerMove(finger, position);
            } else {
                _touches.FingerUp(finger, position);
                // Finger numbers start at 1 and slots at 0. The slot is freed only after the
                // release has been passed on, and the next new finger may take it.
                _fingers[static_cast<std::size_t>(finger - 1)] = 0;
            }
            break;
        }
        default:
            break;
        }
    }
    // Runs once per poll, even when no event came, and before the hooks, which rely on the
    // advanced touches.
    _touches.AdvanceFrame();
    _inputHooks.Invoke();
}

void SdlWindowDriver::Present(const app::FrameClock& clock) {
    _renderer->PresentToWindow(_size);
    SDL_GL_SwapWindow(_window->Handle);
    if (_options.VSync || clock.TargetFrameRate() <= 0) {
        return;
    }
    const double frame = 1.0 / clock.TargetFrameRate();
    const double now = Now();
    // Deadlines follow from the previous deadline rather than from now, so the fraction of a
    // millisecond cut off below does not add up. At 60 frames per second, a last deadline of
    // 10.000 and a now of 10.010 give 10.0167, a delay of 6 ms. A late frame moves the deadline to
    // now, so lost time is not made up by a burst of short frames.
    _nextFrameAt = std::max(_nextFrameAt + frame, now);
    if (_nextFrameAt > now) {
        SDL_Delay(static_cast<std::uint32_t>((_nextFrameAt - now) * 1000.0));
    }
}

} // namespace engine::platform

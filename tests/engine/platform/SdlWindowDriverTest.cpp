#include "engine/platform/SdlWindowDriver.h"

#include "engine/app/FrameLoop.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/gpu/GlRenderer.h"
#include "engine/input/TouchScreen.h"
#include "engine/platform/WindowPresenter.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace engine::platform {
namespace {

void Push(SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

SDL_Event Button(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event WindowEvent(SDL_WindowEventID what, int data1 = 0, int data2 = 0) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.data1 = data1;
    event.window.data2 = data2;
    return event;
}

TEST(SdlWindowDriverTest, WithoutADisplayNoWindowOpens) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    input::TouchScreen touches;
    render::SpriteCatalog sprites;
    EXPECT_THROW(SdlWindowDriver(touches, sprites), WindowError);
}

// One window for the whole story: opening a window on a display server is the slow part.
TEST(SdlWindowDriverTest, AWindowShowsTheFrameAndTurnsItsEventsIntoTheEngines) {
    input::TouchScreen touches;
    render::SpriteCatalog sprites;
    SdlWindowDriver driver(touches, sprites, {"Junkyard test", {200, 100}, 0, false});
    app::FrameLoop loop(driver);
    core::SceneManager scenes;
    audio::AudioSystem audio;
    WindowPresenter presenter(loop, scenes, audio, driver, touches, sprites);
    int backKeys = 0;
    std::vector<bool> pauses;
    loop.Events().OnBackKey([&] { ++backKeys; });
    loop.Events().OnPause([&](bool paused) { pauses.push_back(paused); });
    loop.Add(app::FramePhase::ComponentUpdate, [&] { scenes.Update({}); });

    // A red button over the left half, drawn into the window and read back from it.
    int clicks = 0;
    scenes.RegisterScene("UI", [&](core::Scene& scene) {
        core::SceneObject& canvasObject = scene.CreateObject("Canvas");
        canvasObject.AddComponent<ui::Canvas>().SetScreenSize({200.0f, 100.0f});
        scene.CreateObject("EventSystem").AddComponent<ui::EventSystem>();
        core::SceneObject& panel = scene.CreateObject("Panel", &canvasObject.GetTransform());
        panel.AddComponent<core::RectTransform>().SetSizeDelta({100.0f, 100.0f});
        panel.GetTransform().SetPosition({50.0f, 50.0f, 0.0f});
        panel.AddComponent<ui::Image>().SetColor({1.0f, 0.0f, 0.0f, 1.0f});
        panel.AddComponent<ui::Button>().OnClick.AddListener([&] { ++clicks; });
    });
    scenes.LoadScene("UI");
    loop.RunFrames(4);
    driver.Renderer().PresentToWindow(driver.WindowSize());
    std::uint8_t left[4] = {};
    std::uint8_t right[4] = {};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(25, 50, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, left);
    glReadPixels(175, 50, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, right);
    EXPECT_GE(left[0], 250);
    EXPECT_LE(left[1], 5);
    EXPECT_LE(right[0], 5);
    pauses.clear(); // whatever the display server said about the new window

    // The mouse is finger 0, with y counted from the bottom: a click on the button reaches the UI
    // and not the world; the wheel passes through to the world.
    Push(Button(SDL_MOUSEBUTTONDOWN, 20, 30));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    wheel.wheel.preciseY = 1.0f;
    Push(wheel);
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    Push(escape);
    loop.RunFrame();
    ASSERT_EQ(touches.TouchCount(), 1u);
    EXPECT_EQ(touches.GetTouch(0).Position, glm::vec2(20.0f, 70.0f));
    EXPECT_EQ(touches.GetTouch(0).Phase, input::TouchPhase::Began);
    EXPECT_EQ(presenter.WorldTouches().TouchCount(), 0u);
    EXPECT_EQ(presenter.WorldTouches().WheelDelta(), 1.0f);
    EXPECT_EQ(backKeys, 1);
    EXPECT_EQ(driver.MousePosition(), glm::vec2(20.0f, 70.0f));
    Push(Button(SDL_MOUSEBUTTONUP, 20, 30));
    loop.RunFrame();
    EXPECT_EQ(clicks, 1);

    // Losing the focus pauses and takes a held finger away; a resize reaches the renderer.
    Push(Button(SDL_MOUSEBUTTONDOWN, 150, 50));
    loop.RunFrame();
    EXPECT_EQ(presenter.WorldTouches().TouchCount(), 1u); // beside the UI: the world's
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Push(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 300, 150));
    loop.RunFrame();
    ASSERT_EQ(touches.TouchCount(), 1u);
    EXPECT_EQ(touches.GetTouch(0).Phase, input::TouchPhase::Cancelled);
    EXPECT_EQ(pauses, std::vector<bool>{true});
    EXPECT_EQ(driver.WindowSize(), glm::ivec2(300, 150));
    EXPECT_EQ(driver.Renderer().TargetSize(), glm::vec2(300.0f, 150.0f));
    EXPECT_EQ(presenter.LastFrame().ScreenSize, glm::vec2(300.0f, 150.0f));

    // Closing the window quits.
    Push(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    loop.RunFrame();
    EXPECT_TRUE(loop.Events().QuitRequested());
}

} // namespace
} // namespace engine::platform

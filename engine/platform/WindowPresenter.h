#pragma once

#include "engine/app/CallbackList.h"
#include "engine/gpu/GlyphAtlas.h"
#include "engine/platform/SdlAudioOutput.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/UiInputRouter.h"

namespace engine::app {
class FrameLoop;
}
namespace engine::audio {
class AudioSystem;
}
namespace engine::core {
class SceneManager;
}
namespace engine::input {
class ITouchInput;
}

namespace engine::platform {

class SdlWindowDriver;

// Everything a windowed run adds to the engine's frame, wired once: the glyph atlas, the draw list
// built and drawn into the window in the render stage, the sound device pumped right after, and the
// touches split between the UI and the world after every poll. The world reads its touches from
// WorldTouches(), never from the touch screen itself, so a tap on a button does not reach the yard.
class WindowPresenter {
public:
    WindowPresenter(app::FrameLoop& loop, const core::SceneManager& scenes, const audio::AudioSystem& audio,
                    SdlWindowDriver& driver, const input::ITouchInput& touches,
                    render::SpriteCatalog& sprites);
    ~WindowPresenter();
    WindowPresenter(const WindowPresenter&) = delete;
    WindowPresenter& operator=(const WindowPresenter&) = delete;

    const input::ITouchInput& WorldTouches() const { return _router; }
    const render::IFont& Font() const { return _font; }
    const render::DrawList& LastFrame() const { return _frames.List(); }
    SdlAudioOutput& Sound() { return _sound; }

private:
    app::FrameLoop& _loop;
    SdlWindowDriver& _driver;
    gpu::GlyphAtlas _font;
    render::DrawListBuilder _builder;
    render::FrameRenderer _frames;
    SdlAudioOutput _sound;
    ui::UiInputRouter _router;
    app::CallbackHandle _soundStage{};
    app::CallbackHandle _inputHook{};
};

} // namespace engine::platform

/*
 * Connects sound, drawing and UI input to a running frame loop and window driver. Two callbacks do
 * the recurring work: one pumps sound in the render phase, the other routes input after each poll.
 */
#include "engine/platform/WindowPresenter.h"

#include "engine/app/FrameLoop.h"
#include "engine/gpu/GlRenderer.h"
#include "engine/platform/SdlWindowDriver.h"

namespace engine::platform {

WindowPresenter::WindowPresenter(app::FrameLoop& loop, const core::SceneManager& scenes,
                                 const audio::AudioSystem& audio, SdlWindowDriver& driver,
                                 const input::ITouchInput& touches, render::SpriteCatalog& sprites)
    : _loop(loop)
    , _driver(driver)
    , _font(gpu::GlyphAtlas::DefaultFontFile(), sprites)
    , _builder(_font, sprites)
    , _frames(loop, scenes, _builder, driver.Renderer())
    , _sound(audio)
    , _router(touches, scenes) {
    // The audio clock advances with the tweens, before the render stage: the time just passed is mixed.
    _soundStage = _loop.Add(app::FramePhase::Render, [this] { _sound.Pump(); });
    // The hover point is set first, so that Update works with this poll's mouse position.
    _inputHook = driver.OnInput([this] {
        _router.SetHoverPosition(_driver.MousePosition());
        _router.Update();
    });
}

WindowPresenter::~WindowPresenter() {
    // Both callbacks capture this, so they go before the members they use are destroyed.
    _loop.Remove(_soundStage);
    _driver.RemoveInputHook(_inputHook);
}

} // namespace engine::platform

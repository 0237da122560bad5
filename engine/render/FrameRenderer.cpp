/*
 * Hooks one callback into the loop's render phase and takes it out again on destruction; each call
 * rebuilds the member list and hands it to the renderer.
 */
#include "engine/render/FrameRenderer.h"

#include "engine/app/FrameLoop.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/IRenderer.h"

namespace engine::render {

FrameRenderer::FrameRenderer(app::FrameLoop& loop, const core::SceneManager& scenes, DrawListBuilder& builder,
                             IRenderer& renderer)
    : _loop(loop)
    , _scenes(scenes)
    , _builder(builder)
    , _renderer(renderer) {
    _stage = _loop.Add(app::FramePhase::Render, [this] { RenderNow(); });
}

FrameRenderer::~FrameRenderer() {
    // The callback captures this, so it must not outlive the object.
    _loop.Remove(_stage);
}

void FrameRenderer::RenderNow() {
    _builder.Build(_scenes, _renderer.TargetSize(), _list);
    _renderer.Render(_list);
}

} // namespace engine::render

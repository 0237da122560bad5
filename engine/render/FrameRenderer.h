#pragma once

#include "engine/app/CallbackList.h"
#include "engine/render/DrawList.h"

namespace engine::app {
class FrameLoop;
}
namespace engine::core {
class SceneManager;
}

namespace engine::render {

class DrawListBuilder;
class IRenderer;

// Draws the loaded scenes once a frame, in the frame's render stage: the builder fills the list for
// the renderer's target and the renderer draws it. Only a windowed or screenshot run makes one, so
// a headless run never builds a list.
class FrameRenderer {
public:
    FrameRenderer(app::FrameLoop& loop, const core::SceneManager& scenes, DrawListBuilder& builder,
                  IRenderer& renderer);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Builds and draws now, outside the frame (a screenshot at the end of a run).
    void RenderNow();
    const DrawList& List() const { return _list; }

private:
    app::FrameLoop& _loop;
    const core::SceneManager& _scenes;
    DrawListBuilder& _builder;
    IRenderer& _renderer;
    DrawList _list;
    app::CallbackHandle _stage{};
};

} // namespace engine::render

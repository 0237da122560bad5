/*
 * Runs a frame loop by hand to check that FrameRenderer joins it on construction, has a list built
 * and drawn in every frame, and leaves it on destruction. The loop, the scenes, the builder and
 * the renderer are made first, since FrameRenderer is constructed from them.
 */
#include "engine/render/FrameRenderer.h"

#include "engine/app/FrameLoop.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/IFont.h"
#include "engine/render/IRenderer.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine::render {
namespace {

TEST(FrameRendererTest, DrawsEveryFrameInTheRenderStageForTheRenderersTargetUntilItGoes) {
    app::HeadlessDriver driver;
    app::FrameLoop loop(driver);
    core::SceneManager scenes;
    loop.Add(app::FramePhase::ComponentUpdate, [&] { scenes.Update({}); });
    scenes.RegisterScene("UI", [](core::Scene& scene) {
        core::SceneObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<ui::Canvas>().SetScreenSize({300.0f, 200.0f});
        core::SceneObject& panel = scene.CreateObject("Panel", &canvas.GetTransform());
        panel.AddComponent<core::RectTransform>();
        panel.AddComponent<ui::Image>();
    });
    scenes.LoadScene("UI");
    FixedFont font;
    SpriteCatalog sprites;
    DrawListBuilder builder(font, sprites);
    NullRenderer renderer({300.0f, 200.0f});
    // Held by pointer so that the test can destroy it while the loop lives on.
    auto frames = std::make_unique<FrameRenderer>(loop, scenes, builder, renderer);

    loop.RunFrames(4); // the scene is live from the third frame on
    // Four draws in four frames: a frame is drawn even before the scene is live.
    EXPECT_EQ(renderer.Frames(), 4u);
    ASSERT_EQ(renderer.Last(), &frames->List());
    EXPECT_EQ(frames->List().ScreenSize, glm::vec2(300.0f, 200.0f));
    EXPECT_EQ(frames->List().Commands.size(), 1u);

    frames.reset();
    loop.RunFrames(2);
    // The count stays at 4 over two more frames, so no callback is left behind in the loop.
    EXPECT_EQ(renderer.Frames(), 4u);
}

} // namespace
} // namespace engine::render

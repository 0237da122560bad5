#include "engine/gpu/Screenshot.h"

#include "tests/support/TempFolder.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/gpu/PngFile.h"
#include "engine/render/IFont.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

namespace engine::gpu {
namespace {

// A 1080 × 1920 layout with a green bar across its top, shot at a landscape size: the canvas keeps
// the whole layout height and grows sideways, so the bar still runs along the top edge.
TEST(ScreenshotTest, TheLoadedScenesAreDrawnOffscreenIntoAPngFile) {
    core::SceneManager scenes;
    scenes.RegisterScene("UI", [](core::Scene& scene) {
        core::SceneObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<ui::Canvas>();
        canvas.AddComponent<ui::CanvasScaler>();
        core::SceneObject& bar = scene.CreateObject("Bar", &canvas.GetTransform());
        auto& rect = bar.AddComponent<core::RectTransform>();
        rect.SetAnchorMin({0.0f, 1.0f});
        rect.SetAnchorMax({1.0f, 1.0f});
        rect.SetPivot({0.5f, 1.0f});
        rect.SetSizeDelta({0.0f, 192.0f});
        rect.SetAnchoredPosition({0.0f, 0.0f});
        bar.AddComponent<ui::Image>().SetColor({0.0f, 1.0f, 0.0f, 1.0f});
    });
    scenes.LoadScene("UI");
    for (int i = 0; i < 3; ++i) {
        scenes.Update({});
    }
    tests::support::TempFolder folder;
    render::SpriteCatalog sprites;
    render::FixedFont font;
    ASSERT_TRUE(WriteScreenshot(scenes, sprites, font, {320, 180}, folder.Path() / "shot.png"));

    render::Bitmap shot;
    ASSERT_TRUE(ReadPng(folder.Path() / "shot.png", shot));
    ASSERT_EQ(shot.Width, 320);
    ASSERT_EQ(shot.Height, 180);
    auto green = [&](int x, int row) { return shot.Rgba[(static_cast<std::size_t>(row) * 320 + x) * 4 + 1]; };
    EXPECT_GE(green(5, 5), 250);    // the bar's left end, in the first rows
    EXPECT_GE(green(315, 10), 250); // and its right end
    EXPECT_LE(green(160, 30), 5);   // below it: a tenth of 180 rows down
}

} // namespace
} // namespace engine::gpu

/*
 * Checks two visual effects in small scenes built by hand: an outline that puts an enlarged,
 * coloured copy of a mesh beneath it, and a spinner that sets its images on a ring and dims one at
 * a time. Most outline tests hand a quad straight to ModifyMesh, while the allocation test goes
 * through an image's own mesh. The spinner is driven by updates with chosen frame times, so the
 * moment of each step is known.
 */
#include "game/screens/effects/MyOutline.h"
#include "game/screens/effects/SpinnerComponent.h"
#include "tests/support/AllocationCounter.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/VertexHelper.h"

#include <gtest/gtest.h>

#include <cmath>

namespace App {
namespace {

using engine::ui::Color32;
using engine::ui::UIVertex;

// A quad of two triangles around the pivot, with the given alpha on every corner.
void Quad(engine::ui::VertexHelper& mesh, std::uint8_t alpha) {
    mesh.Clear();
    const Color32 white{255, 255, 255, alpha};
    const UIVertex corners[4] = {{{-10.0f, -5.0f, 0.0f}, white, {0.0f, 0.0f}},
                                 {{-10.0f, 5.0f, 0.0f}, white, {0.0f, 1.0f}},
                                 {{10.0f, 5.0f, 0.0f}, white, {1.0f, 1.0f}},
                                 {{10.0f, -5.0f, 0.0f}, white, {1.0f, 0.0f}}};
    mesh.AddQuad(corners);
}

class MyOutlineTest : public ::testing::Test {
protected:
    // The order of these members matters: the object is created in the scene and the outline is
    // added to the object, so each needs the one above it to be built first.
    engine::core::Scene scene{"UI"};
    engine::core::SceneObject& object = scene.CreateObject("Row");
    MyOutline& outline = object.AddComponent<MyOutline>();
};

TEST_F(MyOutlineTest, AQuadGetsAnEnlargedCopyUnderIt) {
    outline.effectDistance(1.1f);
    // Written as 128 of 255 so that the colour comes out as the byte 128 in the mesh.
    outline.effectColor({1.0f, 0.0f, 0.0f, 128.0f / 255.0f});
    engine::ui::VertexHelper mesh;
    Quad(mesh, 255);
    std::vector<UIVertex> before;
    mesh.GetUIVertexStream(before);

    outline.ModifyMesh(mesh);
    std::vector<UIVertex> after;
    mesh.GetUIVertexStream(after);
    ASSERT_EQ(after.size(), 12u);
    // The first six vertices are the outline and the last six the untouched graphic; a quad is two
    // triangles of three vertices each. Scaled by 1.1, the corner at 10, 5 moves to 11, 5.5.
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(after[i].Position.x, before[i].Position.x * 1.1f);
        EXPECT_FLOAT_EQ(after[i].Position.y, before[i].Position.y * 1.1f);
        EXPECT_EQ(after[i].Color, (Color32{255, 0, 0, 128}));
        EXPECT_EQ(after[i].Uv, before[i].Uv);
        EXPECT_EQ(after[i + 6], before[i]); // the graphic itself, drawn last
    }
}

TEST_F(MyOutlineTest, TheOutlineAlphaFollowsTheGraphicsAlpha) {
    const struct {
        bool UseGraphicAlpha;
        std::uint8_t VertexAlpha;
        std::uint8_t Expected;
    } cases[] = {{true, 255, 128}, {true, 100, 50}, {true, 0, 0}, {false, 100, 128}};
    outline.effectColor({0.0f, 0.0f, 0.0f, 128.0f / 255.0f});
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.VertexAlpha));
        outline.useGraphicAlpha(c.UseGraphicAlpha);
        engine::ui::VertexHelper mesh;
        Quad(mesh, c.VertexAlpha);
        outline.ModifyMesh(mesh);
        EXPECT_EQ(mesh.Vertices()[0].Color.A, c.Expected);
    }
}

TEST_F(MyOutlineTest, AnInactiveOutlineLeavesTheMeshAlone) {
    outline.SetEnabled(false);
    engine::ui::VertexHelper mesh;
    Quad(mesh, 255);
    outline.ModifyMesh(mesh);
    // Still the quad's four shared corners; an outline would have turned them into twelve stream
    // vertices.
    EXPECT_EQ(mesh.CurrentVertCount(), 4u);
}

TEST_F(MyOutlineTest, SettingsWithoutAGraphicOnlyStore) {
    // The object has no image here, so the setters have to manage without a graphic and simply
    // keep the values.
    outline.effectColor({0.2f, 0.4f, 0.6f, 0.8f});
    outline.effectDistance(2.0f);
    EXPECT_FLOAT_EQ(outline.effectColor().B, 0.6f);
    EXPECT_FLOAT_EQ(outline.effectDistance(), 2.0f);
}

TEST_F(MyOutlineTest, RebuildsAllocateNothingOnceWarm) {
    auto& image = object.AddComponent<engine::ui::Image>();
    object.AddComponent<engine::core::RectTransform>();
    // The first build lets the buffers grow before counting starts.
    image.Mesh();
    std::size_t allocations = 0;
    {
        tests::support::AllocationCounter counter;
        for (int frame = 0; frame < 20; ++frame) {
            // A new alpha in every pass, so the mesh has a changed outline to rebuild and the test
            // does not merely read a finished one.
            outline.effectColor({0.0f, 0.0f, 0.0f, frame / 20.0f});
            image.Mesh();
        }
        // Read while the counter is still alive and stored outside its block, so nothing the
        // checks allocate is counted.
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(image.Mesh().CurrentVertCount(), 12u); // two streams of six
}

class SpinnerTest : public ::testing::Test {
protected:
    SpinnerTest() {
        auto& root = scene.CreateObject("Spinner");
        root.AddComponent<engine::core::RectTransform>().SetSizeDelta({40.0f, 40.0f});
        for (int i = 0; i < 5; ++i) {
            auto& dot = scene.CreateObject("Dot" + std::to_string(i), &root.GetTransform());
            dots.push_back(&dot.AddComponent<engine::ui::Image>());
            dots.back()->SetColor({0.2f, 0.3f, 0.4f, 1.0f});
        }
        spinner = &root.AddComponent<Quillaret::Common::SpinnerComponent>();
        spinner->Speed = 1;
    }
    // Pending starts run ahead of the updates, so on the first frame the spinner has started
    // before it is given any time.
    void Frame(float seconds) {
        scene.RunPendingStarts();
        scene.RunUpdates({seconds, seconds, 0});
    }

    engine::core::Scene scene{"UI"};
    std::vector<engine::ui::Image*> dots;
    Quillaret::Common::SpinnerComponent* spinner = nullptr;
};

TEST_F(SpinnerTest, DotsAreLaidOutOnTheRingAndOneDimDotTravels) {
    engine::io::ScopedLogCapture log;
    // Half a second is enough to lay the dots out but not to make a step. The log holds six lines
    // at the end, one for each of the one-second frames below.
    Frame(0.5f);
    // The full circle is divided by the gaps between five dots, 360 / 4 = 90 degrees, so the first
    // and last dots share a place. The radius of 20 is half the spinner's width of 40.
    const float angles[] = {0.0f, 90.0f, 180.0f, 270.0f, 360.0f};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const glm::vec3 p = dots[static_cast<std::size_t>(i)]->GetTransform().LocalPosition();
        const float rad = angles[i] * 3.14159265f / 180.0f;
        EXPECT_NEAR(p.x, std::cos(rad) * 20.0f, 1e-4);
        EXPECT_NEAR(p.y, std::sin(rad) * 20.0f, 1e-4);
    }

    // The first step dims dot 1, not dot 0, and after dot 4 the count wraps round to 0.
    const int dimmed[] = {1, 2, 3, 4, 0, 1};
    for (int step = 0; step < 6; ++step) {
        SCOPED_TRACE(step);
        Frame(1.0f);
        for (int i = 0; i < 5; ++i) {
            EXPECT_FLOAT_EQ(dots[static_cast<std::size_t>(i)]->Color().A, i == dimmed[step] ? 0.5f : 1.0f)
                << i;
            // Dimming changes the alpha and leaves the dot's colour as it was.
            EXPECT_FLOAT_EQ(dots[static_cast<std::size_t>(i)]->Color().G, 0.3f);
        }
    }
    EXPECT_EQ(log.Lines().size(), 6u);
    EXPECT_EQ(log.Lines()[0].Text, "tick");
}

TEST(SpinnerFewDotsTest, ASpinnerWithOneDotStaysStill) {
    engine::core::Scene scene("UI");
    auto& root = scene.CreateObject("Spinner");
    root.AddComponent<engine::core::RectTransform>().SetSizeDelta({40.0f, 40.0f});
    auto& dot = root.AddComponent<engine::ui::Image>();
    root.AddComponent<Quillaret::Common::SpinnerComponent>();
    scene.RunPendingStarts();
    for (int i = 0; i < 3; ++i) {
        scene.RunUpdates({1.0f, 1.0f, 0});
    }
    // Three steps' worth of time leaves the object at the origin and its image at full alpha; a
    // place on the ring would have put it 20 units away.
    EXPECT_EQ(root.GetTransform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(dot.Color().A, 1.0f);
}

} // namespace
} // namespace App

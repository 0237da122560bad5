/*
 * Draws small scenes and compares single pixels with colours worked out by hand. A test fills the
 * shared _scene with objects, calls Draw() to render it, then probes the result with Pixel(),
 * whose y counts up from the bottom edge. Pixels describe the last draw only, so every change to
 * the scene has to come before the Draw() whose pixels are checked. The mask test skips the scene
 * and hands a draw list it built itself to DrawList(). Probes sit well away from edges unless the
 * edge itself is being tested, and Near() leaves room for rounding.
 */
#include "GlFixture.h"
#include "tests/support/TempFolder.h"

#include "engine/camera/Camera.h"
#include "engine/gpu/PngFile.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

namespace engine::gpu {
namespace {

using testing::Near;

// Adds two builders to the fixture, one for a coloured solid in the world and one for a coloured
// UI image, so that tests state only positions, sizes and colours.
class GlRendererTest : public testing::GlTest {
public:
    // The position is the middle of the solid: a ground 0.2 high placed at y = -0.1 has its top at
    // exactly y = 0, and a box 2 high at y = 1 stands on it. The scene owns the object; callers
    // get at it through the returned renderer's Object().
    render::MeshRenderer& Solid(const std::string& name, glm::vec3 position, glm::vec3 size,
                                math::Color color) {
        core::SceneObject& object = _scene.CreateObject(name);
        object.GetTransform().SetPosition(position);
        auto& renderer = object.AddComponent<render::MeshRenderer>();
        // The shape part below names no material, and this single entry is the colour the tests
        // expect on it.
        renderer.Materials = {{"Paint", color}};
        render::ShapePart part;
        part.Size = size;
        renderer.SetShape({{part}});
        return renderer;
    }

    // The centre is in screen pixels even under a nested parent: an image at (120, 20) inside a
    // node at (120, 20) is found at pixel (120, 20), not at twice that.
    ui::Image& Picture(core::SceneObject& parent, glm::vec2 centre, glm::vec2 size, math::Color color) {
        auto& image = Node("Image", parent, centre, size).AddComponent<ui::Image>();
        image.SetColor(color);
        return image;
    }
};

// Looking straight down on a red box on green ground, lit from the upper left: 10 pixels a unit.
TEST_F(GlRendererTest, MeshesAreLitByTheLightAndCastShadowsOnTheGround) {
    // The camera looks straight down at the origin, so world (0, 0) falls on pixel (80, 45) and x
    // = 2.5 on pixel 105.
    core::SceneObject& eye = _scene.CreateObject("Camera");
    eye.GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
    eye.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    // Half the view height is 4.5 units, so 9 units fill the 90 pixel rows, which gives the scale
    // the probes below rely on.
    eye.AddComponent<camera::Camera>().SetOrthographicSize(4.5f);
    core::SceneObject& sun = _scene.CreateObject("Sun");
    // Pitched 45° down and turned 90°, the light travels towards +x and falls one unit for each
    // unit it moves sideways. The box is 2 high with its right face at x = 1, so its shadow ends
    // at x = 3.
    sun.GetTransform().SetLocalEulerAngles({45.0f, 90.0f, 0.0f});
    auto& light = sun.AddComponent<render::DirectionalLight>();
    light.Ambient = 0.5f;
    // Black at alpha 0.5 halves what it covers: 0.854 × 255 is 218 when lit and 109 in shadow.
    light.ShadowColor = {0.0f, 0.0f, 0.0f, 0.5f};
    Solid("Ground", {0.0f, -0.1f, 0.0f}, {20.0f, 0.2f, 12.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
    Solid("Box", {0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    Draw();

    // Lit faces facing up keep 0.5 + 0.5 × cos 45° of their colour.
    EXPECT_TRUE(Near(Pixel(80, 45), {218, 0, 0, 255}));
    // This probe is at x = -5, on the side facing the light, where no shadow can fall.
    EXPECT_TRUE(Near(Pixel(30, 45), {0, 218, 0, 255}));
    // The box's shadow reaches two units to its right, and only the ground under it darkens once.
    EXPECT_TRUE(Near(Pixel(105, 45), {0, 109, 0, 255}));
    // At x = 4.5 the probe is past the shadow's end at x = 3, so the ground has its full lit
    // colour again.
    EXPECT_TRUE(Near(Pixel(125, 45), {0, 218, 0, 255}));
}

// The same box and light, with a penumbra: seen from straight above and from an angle like the
// stage's camera, probes on the ground along the shadow's far edge (it lies 3 units right of the box's
// centre) find it as dark inside as a hard one, fading across the edge, and lit ground beyond; the
// same holds when the ground and the box are one mesh, as the stage's scenery is.
TEST_F(GlRendererTest, SoftShadowsFadeOverTheirPenumbraAndNeverFallOnTheCasters) {
    // Each row changes the view, the softness or the way the geometry is split, while the expected
    // colours stay the same. The one-mesh rows matter because caster and receiver are then the
    // same renderer and cannot be told apart by object.
    const struct {
        const char* Name;
        glm::vec3 CameraAngles;
        float Softness;
        bool OneMesh;
    } cases[] = {
        {"hard, from above", {90.0f, 0.0f, 0.0f}, 0.0f, false},
        {"soft, from above", {90.0f, 0.0f, 0.0f}, 1.0f, false},
        {"soft, at an angle", {50.0f, 30.0f, 0.0f}, 1.0f, false},
        {"soft, one mesh", {50.0f, 30.0f, 0.0f}, 1.0f, true},
        {"hard, one mesh", {50.0f, 30.0f, 0.0f}, 0.0f, true},
    };
    core::SceneObject& eye = _scene.CreateObject("Camera");
    auto& camera = eye.AddComponent<camera::Camera>();
    camera.SetOrthographicSize(4.5f);
    // The camera stands 20 units back from its target, and the far clip of 100 leaves plenty of
    // depth behind that for the tilted view of the ground.
    camera.FarClip = 100.0f;
    core::SceneObject& sun = _scene.CreateObject("Sun");
    sun.GetTransform().SetLocalEulerAngles({45.0f, 90.0f, 0.0f});
    auto& light = sun.AddComponent<render::DirectionalLight>();
    light.Ambient = 0.5f;
    light.ShadowColor = {0.0f, 0.0f, 0.0f, 0.5f};
    core::SceneObject& ground =
        Solid("Ground", {0.0f, -0.1f, 0.0f}, {40.0f, 0.2f, 40.0f}, {0.0f, 1.0f, 0.0f, 1.0f}).Object();
    core::SceneObject& box = Solid("Box", {0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, {1.0f, 0.0f, 0.0f, 1.0f}).Object();
    // The yard repeats ground and box with equal sizes, places and colours as two parts of one
    // shape, so the same probes fit both versions.
    core::SceneObject& yard = _scene.CreateObject("Yard");
    auto& both = yard.AddComponent<render::MeshRenderer>();
    both.Materials = {{"Grass", {0.0f, 1.0f, 0.0f, 1.0f}}, {"Paint", {1.0f, 0.0f, 0.0f, 1.0f}}};
    render::ShapePart lawn{render::ShapePart::PartKind::Box, {40.0f, 0.2f, 40.0f}, {0.0f, -0.1f, 0.0f}};
    // With two materials in the list, each part picks its own by name, and the name must match an
    // entry in Materials.
    lawn.Material = "Grass";
    render::ShapePart block{render::ShapePart::PartKind::Box, {2.0f, 2.0f, 2.0f}, {0.0f, 1.0f, 0.0f}};
    block.Material = "Paint";
    both.SetShape({{lawn, block}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Just one version of the geometry is active in a round. With both, their equal surfaces
        // would lie in the same place and the shadow could come from either.
        ground.SetActive(!c.OneMesh);
        box.SetActive(!c.OneMesh);
        yard.SetActive(c.OneMesh);
        eye.GetTransform().SetLocalEulerAngles(c.CameraAngles);
        // The angles are set first because Forward() depends on them. Stepping back 20 units along
        // the view direction keeps world (2, 0, 0), the middle of the shadow, in the centre of the
        // picture at any angle.
        eye.GetTransform().SetPosition(glm::vec3(2.0f, 0.0f, 0.0f) - eye.GetTransform().Forward() * 20.0f);
        light.ShadowSoftness = c.Softness;
        Draw();
        // Finds the pixel that shows a world point, so the probes need no numbers of their own for
        // each camera angle. It first checks that the point is on screen, with the upper bounds
        // excluded because the last valid index is Size - 1.
        auto at = [&](glm::vec3 world) {
            const glm::vec3 screen = camera.WorldToScreenPoint(world);
            EXPECT_TRUE(screen.x >= 0.0f && screen.x < Size.x && screen.y >= 0.0f && screen.y < Size.y);
            return Pixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
        };
        // The ground is pure green, so one channel gives its brightness. Inside the loop this name
        // hides the ground object declared above.
        auto ground = [&](float x) { return at({x, 0.0f, 0.0f}).g; };

        // The box casts the shadow, yet its own top at y = 2 must not be darkened by it.
        EXPECT_TRUE(Near(at({0.0f, 2.0f, 0.0f}), {218, 0, 0, 255})) << "the box's top stays lit";
        // The shadow covers x = 1 to 3, so x = 2 is far enough from both ends to be fully dark
        // even with a penumbra.
        EXPECT_TRUE(Near(at({2.0f, 0.0f, 0.0f}), {0, 109, 0, 255})) << "deep inside";
        EXPECT_TRUE(Near(at({4.5f, 0.0f, 0.0f}), {0, 218, 0, 255})) << "far outside";
        if (c.Softness == 0.0f) {
            EXPECT_NEAR(ground(2.8f), 109, 6) << "a hard edge";
            EXPECT_NEAR(ground(3.2f), 218, 6);
        } else {
            // The three probes straddle the edge at x = 3 by 0.2 units, and brightness has to rise
            // strictly from one to the next.
            const int inside = ground(2.8f);
            const int edge = ground(3.0f);
            const int outside = ground(3.2f);
            // The margin of 6 is the tolerance of the hard case, so the bounds are 115 and 212 and
            // a hard edge cannot pass as a soft one.
            EXPECT_GT(inside, 109 + 6);
            EXPECT_LT(inside, edge);
            EXPECT_LT(edge, outside);
            EXPECT_LT(outside, 218 - 6);
        }
    }
}

// Draws three separate pieces of UI on black, one for each effect, and repeats the same checks
// without multisampling and with 4 samples.
TEST_F(GlRendererTest, UiIsBlendedRoundedFadedAndClipped) {
    ui::Canvas& canvas = Canvas();
    // The image covers x 10 to 70 and y 15 to 75, so its lower left corner circle is centred at
    // (30, 35). Pixel (12, 17) is about 25 away from there, beyond the radius of 20, although it
    // is inside the plain rectangle.
    Picture(canvas.Object(), {40.0f, 45.0f}, {60.0f, 60.0f}, {0.0f, 0.0f, 1.0f, 1.0f}).SetCornerRadius(20.0f);
    core::SceneObject& faded = Node("Faded", canvas.Object(), {120.0f, 20.0f}, {20.0f, 20.0f});
    // The alpha is set on the parent and has to reach the child: white at 0.5 over black gives
    // 128.
    faded.AddComponent<ui::CanvasGroup>().SetAlpha(0.5f);
    Picture(faded, {120.0f, 20.0f}, {20.0f, 20.0f}, math::Color::White());
    core::SceneObject& mask = Node("Mask", canvas.Object(), {120.0f, 60.0f}, {20.0f, 20.0f});
    mask.AddComponent<ui::RectMask2D>();
    // The image spans x 90 to 150 but its mask only 110 to 130, so pixel 140 lies on the image and
    // outside the mask.
    Picture(mask, {120.0f, 60.0f}, {60.0f, 20.0f}, {1.0f, 0.0f, 0.0f, 1.0f});

    for (const int samples : {0, 4}) {
        SCOPED_TRACE(samples);
        // The last round's renderer is dropped so that the new sample count does not meet one set
        // up for another count.
        _renderer.reset();
        Draw({samples});
        EXPECT_TRUE(Near(Pixel(40, 45), {0, 0, 255, 255}));
        EXPECT_TRUE(Near(Pixel(12, 17), {0, 0, 0, 255})); // cut off by the rounded corner
        EXPECT_TRUE(Near(Pixel(120, 20), {128, 128, 128, 255}));
        EXPECT_TRUE(Near(Pixel(120, 60), {255, 0, 0, 255}));
        EXPECT_TRUE(Near(Pixel(140, 60), {0, 0, 0, 255})); // the image goes on, the mask ends
    }
}

TEST_F(GlRendererTest, TextDrawsItsGlyphsInsideItsRectangle) {
    ui::Canvas& canvas = Canvas();
    auto& label = Node("Label", canvas.Object(), {80.0f, 45.0f}, {100.0f, 40.0f}).AddComponent<ui::Text>();
    label.SetFontSize(32.0f);
    label.SetAlignment(ui::TextAnchor::MiddleCenter);
    label.SetText("<color=#FFFF00>HI</color>");
    Draw();

    // Counts bright pixels instead of comparing glyph shapes, so the test holds without knowing
    // the exact outlines.
    int lit = 0;
    for (int y = 0; y < Size.y; ++y) {
        for (int x = 0; x < Size.x; ++x) {
            const glm::ivec4 pixel = Pixel(x, y);
            // Red above half picks the solid parts of the glyphs and passes over faint, smoothed
            // edge pixels.
            if (pixel.r > 128) {
                // The label is 100 × 40 around (80, 45), which gives x 30 to 130 and y 25 to 65.
                const bool inside = x >= 30 && x < 130 && y >= 25 && y < 65;
                EXPECT_TRUE(inside) << x << ", " << y;
                EXPECT_LT(pixel.b, 64); // yellow, as the tag says
                ++lit;
            }
        }
    }
    // Without this count a blank picture would pass, since the checks in the loop run on lit
    // pixels only.
    EXPECT_GT(lit, 100);
}

TEST_F(GlRendererTest, SpritesComeFromPngFilesAndScreenshotsWriteThem) {
    tests::support::TempFolder folder;
    render::Bitmap picture;
    picture.Width = 2;
    picture.Height = 2;
    // Rows run from the top down: red and green first, then blue and white.
    picture.Rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    ASSERT_TRUE(WritePng(picture, folder.Path() / "flag.png"));
    EXPECT_TRUE(_sprites.AddFolder(folder.Path()).empty());
    ui::Canvas& canvas = Canvas();
    auto& image = Node("Flag", canvas.Object(), {80.0f, 45.0f}, {40.0f, 40.0f}).AddComponent<ui::Image>();
    // The sprite goes by its file name without the extension.
    image.SetSprite("flag");
    Draw();

    // The sprite is stretched to 40 × 40, so its texel centres are at x 70 and 90 and y 35 and 55.
    // The probes lie further out than these, where neighbouring texels mix least, and the wider
    // tolerance of 12 takes up the rest.
    EXPECT_TRUE(Near(Pixel(66, 59), {255, 0, 0, 255}, 12));     // top left
    EXPECT_TRUE(Near(Pixel(94, 59), {0, 255, 0, 255}, 12));     // top right
    EXPECT_TRUE(Near(Pixel(66, 31), {0, 0, 255, 255}, 12));     // bottom left
    EXPECT_TRUE(Near(Pixel(94, 31), {255, 255, 255, 255}, 12)); // bottom right

    ASSERT_TRUE(WritePng(_pixels, folder.Path() / "shot.png"));
    render::Bitmap shot;
    ASSERT_TRUE(ReadPng(folder.Path() / "shot.png", shot));
    EXPECT_EQ(shot.Width, Size.x);
    EXPECT_EQ(shot.Height, Size.y);
    // PNG is lossless, so the picture read back must match in every byte, with no tolerance.
    EXPECT_EQ(shot.Rgba, _pixels.Rgba);
}

// Builds the draw list by hand to test the order of mask commands directly, without UI components
// in between.
TEST_F(GlRendererTest, AMaskKeepsLaterUiOutOfItsHole) {
    render::DrawList list;
    list.ScreenSize = glm::vec2(Size);
    const core::Rect screen{{0.0f, 0.0f}, glm::vec2(Size)};
    // Appends one rectangle as four vertices and two triangles, together with the command that
    // draws them. All quads share the same vertex and index arrays.
    auto quad = [&](core::Rect area, ui::Color32 color, render::DrawKind kind) {
        // Indices count from the start of the shared vertex array, so the base is taken before the
        // new corners are added.
        const auto first = static_cast<std::uint32_t>(list.UiVertices.size());
        for (const glm::vec2 corner :
             {area.Min, glm::vec2(area.Min.x, area.Max.y), area.Max, glm::vec2(area.Max.x, area.Min.y)}) {
            list.UiVertices.push_back({corner, glm::vec2(0.0f), color});
        }
        render::DrawCommand command;
        command.Kind = kind;
        command.Clip = screen;
        // The offset must be read before the six indices are appended, or the command would start
        // behind its own triangles.
        command.IndexOffset = static_cast<std::uint32_t>(list.UiIndices.size());
        command.ElementCount = 6;
        list.UiIndices.insert(list.UiIndices.end(),
                              {first, first + 1, first + 2, first + 2, first + 3, first});
        list.Commands.push_back(command);
    };
    quad({{60.0f, 30.0f}, {100.0f, 60.0f}}, {255, 255, 255, 255}, render::DrawKind::MaskBegin);
    quad(screen, {0, 0, 128, 255}, render::DrawKind::Ui);
    // Ending the mask needs no geometry, so this command has neither indices nor a clip.
    list.Commands.push_back({render::DrawKind::MaskEnd});
    // This quad overlaps the hole in x 60 to 70 and y 30 to 40, and pixel (65, 35) is in that
    // overlap.
    quad({{0.0f, 0.0f}, {70.0f, 40.0f}}, {0, 255, 0, 255}, render::DrawKind::Ui);
    DrawList(list);

    EXPECT_TRUE(Near(Pixel(80, 45), {0, 0, 0, 255}));   // the hole shows what lay below
    EXPECT_TRUE(Near(Pixel(20, 70), {0, 0, 128, 255})); // the overlay around it
    EXPECT_TRUE(Near(Pixel(65, 35), {0, 255, 0, 255})); // after the mask ends, drawing fills the hole too
}

} // namespace
} // namespace engine::gpu

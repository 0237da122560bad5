/*
 * Builds small scenes and checks the draw list made from them: which commands appear, in what
 * order, and with which vertices, colours and clips. The fixture's helpers put boxes and UI nodes
 * into one scene, Build() turns that scene into _list, and the tests follow a command's
 * IndexOffset through the index array to its vertices. World units map to 10 pixels each with the
 * origin at (100, 50), so expected values can be worked out by hand. A test keeps one builder and
 * one list for all its builds, which lets it check what carries over between frames.
 */
#include "engine/render/DrawListBuilder.h"

#include "tests/support/AllocationCounter.h"
#include "tests/support/UiNode.h"

#include "engine/camera/Camera.h"
#include "engine/core/Layers.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/IFont.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/render/TextLabel3D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Cutout.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineStrip.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include "engine/render/Outline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace engine::render {
namespace {

constexpr glm::vec2 Screen{200.0f, 100.0f};

class DrawListBuilderTest : public ::testing::Test {
protected:
    DrawListBuilderTest() {
        // Looks along +z from z = -10: x to the right, y up; 20 × 10 world units on screen.
        core::SceneObject& eye = _scene.CreateObject("Camera");
        eye.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        _camera = &eye.AddComponent<camera::Camera>();
    }

    // Materials is filled before SetShape, because SetShape refuses a part that names a material
    // the renderer lacks. The part here keeps its default material name and takes the colour of
    // the single entry. The result is a 2-unit cube with 24 vertices, four to a face, and 36
    // indices.
    MeshRenderer& Box(const std::string& name, glm::vec3 position, math::Color color = math::Color::White()) {
        core::SceneObject& object = _scene.CreateObject(name);
        object.GetTransform().SetPosition(position);
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.Materials = {{"Paint", color}};
        ShapePart part;
        part.Size = glm::vec3(2.0f);
        renderer.SetShape({{part}});
        return renderer;
    }

    ui::Canvas& Canvas(const std::string& name, int sortOrder) {
        core::SceneObject& object = _scene.CreateObject(name);
        auto& canvas = object.AddComponent<ui::Canvas>();
        canvas.SetScreenSize(Screen);
        canvas.SetSortOrder(sortOrder);
        return canvas;
    }

    // A node whose rectangle is centred on `centre` (screen pixels).
    core::SceneObject& Node(const std::string& name, core::SceneObject& parent, glm::vec2 centre,
                            glm::vec2 size) {
        return tests::support::UiNode(_scene, parent, name, centre, size);
    }

    ui::Image& Picture(const std::string& name, core::SceneObject& parent, glm::vec2 centre, glm::vec2 size) {
        return Node(name, parent, centre, size).AddComponent<ui::Image>();
    }

    // Returns the shared list, which the next call overwrites, so references into it and positions
    // found in it hold for one frame. The builder is kept too, so a second call runs on what the
    // first left behind.
    const DrawList& Build() {
        _builder.Build(_scene, Screen, _list);
        return _list;
    }

    std::vector<DrawKind> Kinds() const {
        std::vector<DrawKind> kinds;
        for (const DrawCommand& command : _list.Commands) {
            kinds.push_back(command.Kind);
        }
        return kinds;
    }

    // The colours of the UI command's vertices, in order of the first index of each quad.
    std::vector<ui::Color32> QuadColors(const DrawCommand& command) const {
        std::vector<ui::Color32> colors;
        // A quad takes six indices, two triangles, so this step reads one vertex per quad. Corners
        // of differing colour within a quad would go unnoticed here.
        for (std::uint32_t i = 0; i < command.ElementCount; i += 6) {
            colors.push_back(_list.UiVertices[_list.UiIndices[command.IndexOffset + i]].Color);
        }
        return colors;
    }

    FixedFont _font;
    SpriteCatalog _sprites;
    // Must stay below _font and _sprites: members are initialised in the order of their
    // declaration, and the builder is constructed from both.
    DrawListBuilder _builder{_font, _sprites};
    DrawList _list;
    core::Scene _scene{"Stage"};
    camera::Camera* _camera = nullptr;
};

TEST_F(DrawListBuilderTest, TheCameraSeesWhatLiesInItsViewAndOnItsLayers) {
    Box("Centre", {0.0f, 0.0f, 0.0f});
    // The view reaches 10 units to either side, so x = 30 is outside it. The next box, at z = -30,
    // lies behind the camera at z = -10. Hidden stands in plain view at x = 2, so its layer is the
    // sole reason for it to be dropped.
    Box("FarRight", {30.0f, 0.0f, 0.0f});
    Box("Behind", {0.0f, 0.0f, -30.0f});
    Box("Hidden", {2.0f, 0.0f, 0.0f}).Object().SetLayer(3);
    _camera->CullingMask = ~core::Layers::MaskOf(3);
    Build();

    ASSERT_EQ(_list.Views.size(), 1u);
    ASSERT_EQ(Kinds(), std::vector<DrawKind>{DrawKind::WorldOpaque});
    EXPECT_EQ(_list.Commands[0].ElementCount, 36u); // one box only
    EXPECT_EQ(_camera->ScreenSize(), Screen);       // the camera takes the screen's aspect
    // The 2-unit box fills a tenth of the width and a fifth of the height around the middle.
    const glm::mat4& viewProjection = _list.Views[0].ViewProjection;
    // The corners start at the opposite ends of clip space, so the first vertex inside the view
    // replaces both.
    glm::vec2 low{1.0f};
    glm::vec2 high{-1.0f};
    for (const WorldVertex& vertex : _list.WorldVertices) {
        // Used without dividing by w, which holds for a projection that keeps sizes equal at every
        // depth. One unit is then 1/10 in x and 1/5 in y, and the box reaches one unit from its
        // centre.
        const glm::vec4 clip = viewProjection * glm::vec4(vertex.Position, 1.0f);
        low = glm::min(low, glm::vec2(clip));
        high = glm::max(high, glm::vec2(clip));
        EXPECT_GT(clip.z, -1.0f);
        EXPECT_LT(clip.z, 1.0f);
    }
    EXPECT_NEAR(low.x, -0.1f, 1e-5f);
    EXPECT_NEAR(high.x, 0.1f, 1e-5f);
    EXPECT_NEAR(low.y, -0.2f, 1e-5f);
    EXPECT_NEAR(high.y, 0.2f, 1e-5f);
}

TEST_F(DrawListBuilderTest, MaterialColoursTransformsAndTheLightReachTheList) {
    MeshRenderer& car = Box("Car", {1.0f, 2.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    car.GetTransform().SetLocalScale({2.0f, 1.0f, 1.0f});
    car.GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    core::SceneObject& sun = _scene.CreateObject("Sun");
    sun.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f}); // straight down
    auto& light = sun.AddComponent<DirectionalLight>();
    light.Ambient = 0.2f;
    light.ShadowSoftness = 0.6f;
    // The box was made red, so blue on its vertices shows that the later colour is the one used.
    car.SetColorWhereNameContains("Paint", {0.0f, 0.0f, 1.0f, 1.0f});
    Build();

    ASSERT_EQ(_list.WorldVertices.size(), 24u);
    glm::vec3 low{1e9f};
    glm::vec3 high{-1e9f};
    for (const WorldVertex& vertex : _list.WorldVertices) {
        EXPECT_EQ(vertex.Color, (ui::Color32{0, 0, 255, 255}));
        // The scale of 2 along x would stretch or shrink some normals if they were transformed and
        // not normalised again, and the lighting would change with the scale.
        EXPECT_NEAR(glm::length(vertex.Normal), 1.0f, 1e-5f);
        low = glm::min(low, vertex.Position);
        high = glm::max(high, vertex.Position);
    }
    // Scaled along its own x, then turned a quarter: 4 units long along the world's z.
    EXPECT_NEAR(high.z - low.z, 4.0f, 1e-4f);
    EXPECT_NEAR(high.x - low.x, 2.0f, 1e-4f);
    EXPECT_NEAR((low.y + high.y) * 0.5f, 2.0f, 1e-4f);
    EXPECT_NEAR(_list.Views[0].LightDirection.y, -1.0f, 1e-5f);
    EXPECT_EQ(_list.Views[0].Ambient, 0.2f);
    EXPECT_EQ(_list.Views[0].ShadowSoftness, 0.6f);
}

// Meshes that did not move are copied from the last frame; anything that moved or changed colour,
// itself or through a parent, is placed anew.
TEST_F(DrawListBuilderTest, AMeshFollowsItsParentsMovesItsOwnAndItsColoursFromFrameToFrame) {
    core::SceneObject& truck = _scene.CreateObject("Truck");
    MeshRenderer& load = Box("Load", {0.0f, 0.0f, 0.0f});
    load.GetTransform().SetParent(&truck.GetTransform(), false);
    MeshRenderer& still = Box("Still", {-5.0f, 0.0f, 0.0f});
    // Averages the 24 vertices of one box. Each corner occurs three times, once for each face that
    // meets there, so the mean is exactly the centre.
    const auto centreOf = [this](std::size_t firstVertex) {
        glm::vec3 sum{0.0f};
        for (std::size_t i = firstVertex; i < firstVertex + 24; ++i) {
            sum += _list.WorldVertices[i].Position;
        }
        return sum / 24.0f;
    };
    // Finds a box by its x instead of by its position in the list, so the test does not depend on
    // the order of the meshes. It walks in steps of 24 vertices, which works while the scene holds
    // nothing but boxes.
    const auto findBox = [this, &centreOf](float x) -> std::size_t {
        for (std::size_t first = 0; first + 24 <= _list.WorldVertices.size(); first += 24) {
            if (std::abs(centreOf(first).x - x) < 1e-4f) {
                return first;
            }
        }
        // A lambda that returns a value cannot use the fatal ASSERT macros, so a miss is recorded
        // here and the test goes on with the first box.
        ADD_FAILURE() << "no box at x = " << x;
        return 0;
    };
    Build();
    // The result is dropped on purpose: the call itself fails the test when no box stands there.
    findBox(0.0f);
    findBox(-5.0f);

    truck.GetTransform().SetPosition({3.0f, 1.0f, 0.0f});
    Build();
    EXPECT_NEAR(centreOf(findBox(3.0f)).y, 1.0f, 1e-4f) << "moved with its parent";
    findBox(-5.0f);

    // The truck stays at x = 3, so a local x of 1 puts the load at 4. The other box gets a new
    // colour without moving, which shows that an unchanged position alone is not enough to reuse
    // its vertices.
    load.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    still.SetColorWhereNameContains("Paint", {0.0f, 1.0f, 0.0f, 1.0f});
    Build();
    findBox(4.0f);
    EXPECT_EQ(_list.WorldVertices[findBox(-5.0f)].Color, (ui::Color32{0, 255, 0, 255}));

    ShapePart bigger;
    bigger.Size = glm::vec3(4.0f);
    // Neither position nor colour changes this time, only the shape. A 4-unit box centred on y = 0
    // has its top at 2, where the old one ended at 1.
    ASSERT_TRUE(still.SetShape({{bigger}}));
    Build();
    const std::size_t first = findBox(-5.0f);
    float high = -1e9f;
    for (std::size_t i = first; i < first + 24; ++i) {
        high = std::max(high, _list.WorldVertices[i].Position.y);
    }
    EXPECT_NEAR(high, 2.0f, 1e-4f) << "a new shape is placed anew";
}

TEST_F(DrawListBuilderTest, AnOutlineLightsTheMeshesBelowItAndAHitFlashFadesOut) {
    core::SceneObject& car = _scene.CreateObject("Car");
    auto& outline = car.AddComponent<Outline>();
    outline.OutlineColor = {1.0f, 1.0f, 0.0f, 1.0f};
    MeshRenderer& body = Box("Body", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 1.0f});
    body.GetTransform().SetParent(&car.GetTransform(), false);
    Box("Other", {-5.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 1.0f});
    // Takes the first vertex within one unit of x, the half width of a box, so a box's own corners
    // just qualify. The boxes stand 5 units apart and cannot be mistaken for one another.
    const auto colorAt = [this](float x) {
        for (const WorldVertex& vertex : _list.WorldVertices) {
            if (std::abs(vertex.Position.x - x) <= 1.0f) {
                return vertex.Color;
            }
        }
        return ui::Color32{};
    };
    const ui::Color32 blue{0, 0, 255, 255};
    Build();
    EXPECT_EQ(colorAt(0.0f), blue);

    outline.SetHighlighted(true);
    Build();
    const ui::Color32 lit = colorAt(0.0f);
    // The highlight blends yellow into the blue instead of replacing it: red and green rise from 0
    // and blue falls from 255. The limits are loose so that the exact strength can be tuned.
    EXPECT_GT(lit.R, 100);
    EXPECT_GT(lit.G, 100);
    EXPECT_LT(lit.B, 200);
    EXPECT_EQ(colorAt(-5.0f), blue) << "only what lies under the outline";

    // The highlight goes off first, so that the colours below come from the flash alone.
    outline.SetHighlighted(false);
    outline.FlashColor = {1.0f, 1.0f, 1.0f, 1.0f};
    outline.HitFlash(outline.FlashColor, 0.5f, 1.0f);
    Build();
    EXPECT_EQ(colorAt(0.0f), (ui::Color32{255, 255, 255, 255})) << "a flash starts at full strength";
    // Time moves on through Update, not through Build. After 0.25 of the 0.5 seconds, half of the
    // white is left, so red stands near 128. The further 0.3 below makes 0.55 and passes the end.
    outline.Update({0.25f, 0.25f, 0});
    Build();
    const ui::Color32 fading = colorAt(0.0f);
    EXPECT_GT(fading.R, 100);
    EXPECT_LT(fading.R, 160);
    outline.Update({0.3f, 0.3f, 0});
    Build();
    EXPECT_EQ(colorAt(0.0f), blue) << "and is gone after its fade time";
}

TEST_F(DrawListBuilderTest, GroundFirstThenShadowCastersThenTranslucentMeshesAndUiLast) {
    // The objects are created in the reverse of the expected drawing order, panel first and ground
    // last, so a list that simply followed creation order would fail.
    ui::Canvas& hud = Canvas("Hud", 0);
    Picture("Panel", hud.Object(), {100.0f, 50.0f}, {40.0f, 20.0f});
    Box("Pad", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 0.2f});
    Box("Crusher", {3.0f, 0.0f, 0.0f});
    Box("Ground", {0.0f, -1.0f, 0.0f}); // its top lies on the shadow plane
    Build();
    EXPECT_EQ(Kinds(), (std::vector<DrawKind>{DrawKind::WorldOpaque, DrawKind::WorldOpaque,
                                              DrawKind::WorldTransparent, DrawKind::Ui}));
    EXPECT_FALSE(_list.Commands[0].CastsShadows);
    EXPECT_TRUE(_list.Commands[1].CastsShadows);
    EXPECT_FALSE(_list.Commands[2].CastsShadows);
    // The ground box reaches from y = -2 to 0 and the other two from -1 to 1, so a first vertex at
    // -2 identifies the command as the ground's.
    EXPECT_EQ(_list.WorldVertices[_list.WorldIndices[_list.Commands[0].IndexOffset]].Position.y, -2.0f);
    EXPECT_EQ(_list.Commands[2].ElementCount, 36u);
    // An alpha of 0.2 becomes 0.2 × 255 = 51, which identifies the translucent pad.
    EXPECT_EQ(_list.WorldVertices[_list.WorldIndices[_list.Commands[2].IndexOffset]].Color.A, 51);
}

TEST_F(DrawListBuilderTest, CanvasesDrawBySortOrderAndEachTreeParentsFirst) {
    // Created before the HUD but with the higher sort order, so its dialog has to come out last.
    ui::Canvas& popup = Canvas("Popup", 5);
    ui::Canvas& hud = Canvas("Hud", 0);
    // The sprite covers u from 0.5 to 1 and v from 0 to 0.5 of its texture, so a quad that took
    // the whole texture would show in the uv check below.
    _sprites.Add("coin", {_sprites.AddTexture({"coin.png"}), {0.5f, 0.0f}, {1.0f, 0.5f}, {32.0f, 32.0f}});
    ui::Image& panel = Picture("Panel", hud.Object(), {100.0f, 50.0f}, {100.0f, 50.0f});
    panel.SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    ui::Image& coin = Picture("Coin", panel.Object(), {100.0f, 50.0f}, {20.0f, 20.0f});
    coin.SetSprite("coin");
    Picture("Bar", hud.Object(), {50.0f, 50.0f}, {10.0f, 10.0f}).SetColor({0.0f, 1.0f, 0.0f, 1.0f});
    Picture("Dialog", popup.Object(), {100.0f, 50.0f}, {10.0f, 10.0f}).SetColor({0.0f, 0.0f, 1.0f, 1.0f});
    Build();

    // Panel, then its coin (another texture), then the bar and the popup's dialog.
    ASSERT_EQ(Kinds(), std::vector<DrawKind>(3, DrawKind::Ui));
    EXPECT_EQ(_list.Commands[0].Texture, WhiteTexture);
    EXPECT_EQ(_list.Commands[1].Texture, 1u);
    EXPECT_EQ(QuadColors(_list.Commands[0]), (std::vector<ui::Color32>{{255, 0, 0, 255}}));
    // The bar and the dialog share one command although they belong to different canvases, since
    // texture and clip agree. The panel has the same texture but cannot join them, because the
    // coin is drawn in between.
    EXPECT_EQ(QuadColors(_list.Commands[2]), (std::vector<ui::Color32>{{0, 255, 0, 255}, {0, 0, 255, 255}}));
    // The coin's quad covers its rectangle on screen and the sprite's part of the texture.
    const UiVertex& corner = _list.UiVertices[_list.UiIndices[_list.Commands[1].IndexOffset]];
    EXPECT_EQ(corner.Position, glm::vec2(90.0f, 40.0f));
    EXPECT_EQ(corner.Uv, glm::vec2(0.5f, 0.0f));
}

TEST_F(DrawListBuilderTest, AChartsLineDrawsAsABandOfItsColourThroughItsPointsOnScreen) {
    ui::Canvas& hud = Canvas("Hud", 0);
    core::SceneObject& chart = Node("Chart", hud.Object(), {100.0f, 50.0f}, {40.0f, 20.0f});
    auto& line = chart.AddComponent<ui::LineStrip>();
    line.SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    line.SetThickness(2.0f);
    // Around the pivot, the rectangle's centre: left bottom, middle top, right bottom.
    line.SetPoints({{-20.0f, -10.0f}, {0.0f, 10.0f}, {20.0f, -10.0f}});
    Build();

    ASSERT_EQ(_list.Commands.size(), 1u);
    const DrawCommand& command = _list.Commands[0];
    EXPECT_EQ(command.Kind, DrawKind::Ui);
    EXPECT_EQ(command.Texture, WhiteTexture);
    EXPECT_EQ(command.ElementCount, 12u) << "two quads, one per segment";
    // Three points with two vertices each. The segments share the pair at the middle point, where
    // separate quads would need eight vertices.
    ASSERT_EQ(_list.UiVertices.size(), 6u);
    for (std::size_t point = 0; point < 3; ++point) {
        // Each point's pair of vertices lies on either side of it, a thickness apart.
        const glm::vec2 a = _list.UiVertices[point * 2].Position;
        const glm::vec2 b = _list.UiVertices[point * 2 + 1].Position;
        // Points are relative to the pivot, so the node's centre on screen is added: (-20, -10)
        // lands on (80, 40).
        const glm::vec2 expected = glm::vec2(100.0f, 50.0f) + line.Points()[point];
        EXPECT_NEAR(((a + b) * 0.5f).x, expected.x, 1e-3f) << point;
        EXPECT_NEAR(((a + b) * 0.5f).y, expected.y, 1e-3f) << point;
        // A lower bound and not an exact distance: at a bend the shared pair has to stand further
        // apart than the thickness for both segments to keep their full width.
        EXPECT_GE(glm::length(a - b), 2.0f - 1e-3f) << point;
        EXPECT_EQ(_list.UiVertices[point * 2].Color, (ui::Color32{255, 0, 0, 255}));
    }

    // A redraw of the chart moves the band with it.
    line.SetPoint(1, {0.0f, -10.0f});
    Build();
    // Vertices 2 and 3 are the pair of the moved middle point. Its y of -10 around the centre at
    // 50 gives 40.
    const glm::vec2 middle = (_list.UiVertices[2].Position + _list.UiVertices[3].Position) * 0.5f;
    EXPECT_NEAR(middle.y, 40.0f, 1e-3f);
}

TEST_F(DrawListBuilderTest, GroupAlphaAndTintMultiplyAndAnInvisibleGroupDrawsNothing) {
    ui::Canvas& hud = Canvas("Hud", 0);
    core::SceneObject& panel = Node("Panel", hud.Object(), {100.0f, 50.0f}, {100.0f, 50.0f});
    panel.AddComponent<ui::CanvasGroup>().SetAlpha(0.5f);
    core::SceneObject& row = Node("Row", panel, {100.0f, 50.0f}, {100.0f, 10.0f});
    row.AddComponent<ui::CanvasGroup>().SetAlpha(0.5f);
    ui::Image& icon = Picture("Icon", row, {100.0f, 50.0f}, {10.0f, 10.0f});
    icon.SetTint({1.0f, 0.5f, 1.0f, 1.0f});
    core::SceneObject& hidden = Node("Hidden", hud.Object(), {100.0f, 50.0f}, {10.0f, 10.0f});
    hidden.AddComponent<ui::CanvasGroup>().SetAlpha(0.0f);
    Picture("Ghost", hidden, {100.0f, 50.0f}, {10.0f, 10.0f});
    Build();

    ASSERT_EQ(_list.Commands.size(), 1u);
    // The two groups multiply to 0.5 × 0.5 = 0.25, which gives an alpha of 64, and the tint halves
    // green to 128. The single entry also proves that Ghost is absent: it has the icon's texture
    // and could have hidden in the same command.
    EXPECT_EQ(QuadColors(_list.Commands[0]), (std::vector<ui::Color32>{{255, 128, 255, 64}}));
}

TEST_F(DrawListBuilderTest, ViewportsAndMasksClipTheirContentAndDropWhatLiesOutside) {
    ui::Canvas& hud = Canvas("Hud", 0);
    core::SceneObject& list = Node("List", hud.Object(), {100.0f, 50.0f}, {100.0f, 40.0f});
    auto& scroll = list.AddComponent<ui::ScrollRect>();
    core::SceneObject& viewport = Node("Viewport", list, {100.0f, 50.0f}, {80.0f, 40.0f});
    // The viewport, not the scroll rect's own rectangle, sets the clip: 80 × 40 around (100, 50)
    // runs from (60, 30) to (140, 70).
    scroll.SetViewport(viewport.GetComponent<core::RectTransform>());
    Picture("Inside", viewport, {100.0f, 50.0f}, {10.0f, 10.0f});
    Picture("HalfOut", viewport, {140.0f, 50.0f}, {20.0f, 10.0f});
    Picture("Out", viewport, {100.0f, 90.0f}, {10.0f, 10.0f});
    Picture("Scrollbar", list, {145.0f, 50.0f}, {10.0f, 40.0f}); // beside the viewport: not clipped
    core::SceneObject& badge = Node("Badge", hud.Object(), {20.0f, 20.0f}, {20.0f, 20.0f});
    badge.AddComponent<ui::RectMask2D>();
    Picture("Star", badge, {25.0f, 20.0f}, {20.0f, 20.0f});
    Build();

    // All the pictures share a texture, so it is the change of clip that splits them: viewport,
    // then full screen for the scrollbar, then the badge.
    ASSERT_EQ(_list.Commands.size(), 3u);
    EXPECT_EQ(_list.Commands[0].Clip.Min, glm::vec2(60.0f, 30.0f));
    EXPECT_EQ(_list.Commands[0].Clip.Max, glm::vec2(140.0f, 70.0f));
    // HalfOut spans x from 130 to 150 and crosses the clip's edge at 140, so it still counts. Out
    // spans y from 85 to 95, wholly above 70, and adds no indices.
    EXPECT_EQ(_list.Commands[0].ElementCount, 12u); // Inside and HalfOut
    EXPECT_EQ(_list.Commands[1].Clip.Max, Screen);
    EXPECT_EQ(_list.Commands[2].Clip.Min, glm::vec2(10.0f, 10.0f));
    EXPECT_EQ(_list.Commands[2].Clip.Max, glm::vec2(30.0f, 30.0f));
}

TEST_F(DrawListBuilderTest, AScaledCanvasFitsItsReferenceLayoutIntoTheScreen) {
    ui::Canvas& hud = Canvas("Hud", 0);
    hud.Object().AddComponent<ui::CanvasScaler>().SetReferenceResolution({100.0f, 100.0f});
    // The top-right corner of the layout, anchored there.
    core::SceneObject& corner = _scene.CreateObject("Corner", &hud.GetTransform());
    auto& rect = corner.AddComponent<core::RectTransform>();
    rect.SetAnchorMin({1.0f, 1.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetPivot({1.0f, 1.0f});
    rect.SetSizeDelta({10.0f, 10.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    corner.AddComponent<ui::Image>();
    Build();

    // The screen is 200 / 100 = 2 times the reference in width and 100 / 100 = 1 times in height.
    // The smaller factor is used, so the layout fits and gains width.
    EXPECT_EQ(hud.ScaleFactor(), 1.0f); // 200 × 100 keeps the 100-unit height
    EXPECT_EQ(hud.ScreenSize(), glm::vec2(200.0f, 100.0f));
    ASSERT_EQ(_list.Commands.size(), 1u);
    // In a quad the first index is the lower left corner and the third the upper right one, so
    // indices 0 and 2 give its extent.
    const UiVertex& topRight = _list.UiVertices[_list.UiIndices[2]];
    EXPECT_EQ(topRight.Position, Screen);

    // Calls the builder directly because Build() always passes Screen. The canvas has to take over
    // the new size: the factor becomes 4, and the 10-unit corner covers 40 pixels, from 360 to
    // 400.
    _builder.Build(_scene, {400.0f, 400.0f}, _list);
    EXPECT_EQ(hud.ScaleFactor(), 4.0f);
    EXPECT_EQ(_list.UiVertices[_list.UiIndices[2]].Position, glm::vec2(400.0f, 400.0f));
    EXPECT_EQ(_list.UiVertices[_list.UiIndices[0]].Position, glm::vec2(360.0f, 360.0f));
}

TEST_F(DrawListBuilderTest, SlicedImagesKeepTheirBordersAndTextsLayOutGlyphs) {
    ui::Canvas& hud = Canvas("Hud", 0);
    _sprites.Add("frame", {_sprites.AddTexture({"frame.png"}),
                           {0.0f, 0.0f},
                           {1.0f, 1.0f},
                           {40.0f, 40.0f},
                           {10.0f, 10.0f, 10.0f, 10.0f}});
    ui::Image& frame = Picture("Frame", hud.Object(), {100.0f, 50.0f}, {100.0f, 60.0f});
    frame.SetSprite("frame");
    frame.SetType(ui::Image::ImageType::Sliced);
    auto& label = Node("Label", hud.Object(), {100.0f, 50.0f}, {100.0f, 20.0f}).AddComponent<ui::Text>();
    label.SetFontSize(10.0f);
    label.SetText("Hi <color=#00FF00>you</color>");
    Build();

    ASSERT_EQ(_list.Commands.size(), 2u);
    // Borders on all four sides cut the image into a grid of three by three quads.
    EXPECT_EQ(_list.Commands[0].ElementCount, 9u * 6);
    // The second column of the grid sits a border in from the left edge, in pixels and in uv.
    const UiVertex& inner = _list.UiVertices[1];
    // The frame's lower left corner is (50, 20), and the border adds 10 pixels. In uv the same
    // border is 10 of the sprite's 40 units, or 0.25, however wide the image is drawn.
    EXPECT_EQ(inner.Position, glm::vec2(60.0f, 20.0f));
    EXPECT_EQ(inner.Uv, glm::vec2(0.25f, 0.0f));
    // Five glyphs (no quad for the space), the last three green.
    const std::vector<ui::Color32> colors = QuadColors(_list.Commands[1]);
    ASSERT_EQ(colors.size(), 5u);
    EXPECT_EQ(colors[1], (ui::Color32{255, 255, 255, 255}));
    EXPECT_EQ(colors[2], (ui::Color32{0, 255, 0, 255}));
}

// A price label shows the money picture in front of its amount: the text sprite table names the
// picture for index 44. An index the table leaves empty draws nothing and the label's text stays.
TEST_F(DrawListBuilderTest, ALabelsSpriteTagDrawsThePictureItsIndexNames) {
    ui::Canvas& hud = Canvas("Hud", 0);
    const TextureId money = _sprites.AddTexture({"Reward-Money.png"});
    _sprites.Add("Reward-Money", {money, {0.0f, 0.0f}, {1.0f, 1.0f}, {128.0f, 128.0f}});
    // 45 entries make 44 the last valid index. The others stay empty, so index 43 is inside the
    // table but names no picture.
    std::vector<std::string> table(45);
    table[44] = "Reward-Money";
    _sprites.SetTextSprites(table);
    auto& price = Node("Price", hud.Object(), {100.0f, 50.0f}, {200.0f, 20.0f}).AddComponent<ui::Text>();
    price.SetFontSize(10.0f);
    price.SetText("<sprite index=44>12");
    auto& other = Node("Other", hud.Object(), {100.0f, 20.0f}, {200.0f, 20.0f}).AddComponent<ui::Text>();
    other.SetFontSize(10.0f);
    other.SetText("<sprite index=43>7");
    Build();

    // The label's glyphs, then the money quad, then the glyphs again (the font's texture).
    std::vector<TextureId> textures;
    std::uint32_t moneyQuads = 0;
    // Quads are summed over all commands, so the totals hold however the glyphs and the picture
    // are split up. A quad drawn for index 43 would raise the sum to 5.
    std::uint32_t quads = 0;
    for (const DrawCommand& command : _list.Commands) {
        textures.push_back(command.Texture);
        quads += command.ElementCount / 6;
        moneyQuads += command.Texture == money ? command.ElementCount / 6 : 0;
    }
    EXPECT_EQ(moneyQuads, 1u);
    EXPECT_EQ(quads, 4u); // "12", the money picture and "7"
    EXPECT_NE(std::find(textures.begin(), textures.end(), money), textures.end());
}

TEST_F(DrawListBuilderTest, WorldLabelsFloatOverTheWorldAtTheirProjectedPointUnderTheUi) {
    ui::Canvas& hud = Canvas("Hud", 0);
    // Created before the label, yet its quad has to follow the label's glyphs.
    Picture("Panel", hud.Object(), {10.0f, 10.0f}, {10.0f, 10.0f});
    core::SceneObject& money = _scene.CreateObject("Money");
    money.GetTransform().SetPosition({5.0f, 0.0f, 0.0f}); // a quarter of the width right of the middle
    auto& label = money.AddComponent<TextLabel3D>();
    label.Text = "+4";
    label.FontSize = 2.0f; // 20 pixels at 10 pixels a unit
    label.Alpha = 0.5f;
    core::SceneObject& behind = _scene.CreateObject("Behind");
    // Lies behind the camera at z = -10. A label that was projected all the same would add glyphs
    // to the quads counted below.
    behind.GetTransform().SetPosition({0.0f, 0.0f, -20.0f});
    behind.AddComponent<TextLabel3D>().Text = "hidden";
    Build();

    // The label's glyphs, then the canvas's panel, share the untextured command.
    ASSERT_EQ(_list.Commands.size(), 1u);
    const std::vector<ui::Color32> colors = QuadColors(_list.Commands[0]);
    ASSERT_EQ(colors.size(), 3u);
    EXPECT_EQ(colors[0].A, 128);
    EXPECT_EQ(colors[2].A, 255);
    // Two glyphs of 10 pixels centred on x = 150; the 24-pixel line centred on y = 50.
    glm::vec2 low{1e9f};
    glm::vec2 high{-1e9f};
    // Twelve indices cover the label's two glyphs and leave out the panel's quad, which follows
    // them.
    for (std::uint32_t i = 0; i < 12; ++i) {
        const glm::vec2 p = _list.UiVertices[_list.UiIndices[i]].Position;
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    EXPECT_EQ(low.x, 140.0f);
    EXPECT_EQ(high.x, 160.0f);
    EXPECT_EQ(low.y, 42.0f); // the glyph boxes reach from the descent up, below the line's top
    EXPECT_EQ(high.y, 62.0f);
}

TEST_F(DrawListBuilderTest, ACutoutKeepsItsLaterSiblingsOutOfItsShape) {
    ui::Canvas& hud = Canvas("Hud", 0);
    core::SceneObject& tutorial = Node("Tutorial", hud.Object(), {100.0f, 50.0f}, Screen);
    // The cutout's own picture is not drawn in colour. Its quad, from (40, 40) to (60, 60),
    // becomes the shape of the mask.
    Picture("Hole", tutorial, {50.0f, 50.0f}, {20.0f, 20.0f}).Object().AddComponent<ui::Cutout>();
    Picture("Shade", tutorial, {100.0f, 50.0f}, Screen).SetColor({0.0f, 0.0f, 0.0f, 0.5f});
    // A child of the canvas and not of Tutorial, so the mask must have ended before it. It lies
    // within the hole and would vanish if the mask stayed on.
    Picture("Hand", hud.Object(), {50.0f, 50.0f}, {10.0f, 10.0f});
    Build();

    // Shade and Hand would otherwise fit into one command, so the mask's end is also what
    // separates them.
    ASSERT_EQ(Kinds(),
              (std::vector<DrawKind>{DrawKind::MaskBegin, DrawKind::Ui, DrawKind::MaskEnd, DrawKind::Ui}));
    EXPECT_EQ(_list.Commands[0].ElementCount, 6u);
    EXPECT_EQ(_list.UiVertices[_list.UiIndices[_list.Commands[0].IndexOffset]].Position,
              glm::vec2(40.0f, 40.0f));
    EXPECT_EQ(QuadColors(_list.Commands[1]), (std::vector<ui::Color32>{{0, 0, 0, 128}}));
}

TEST_F(DrawListBuilderTest, ASteadyFrameAllocatesNothing) {
    ui::Canvas& hud = Canvas("Hud", 0);
    for (int i = 0; i < 20; ++i) {
        Box("Car" + std::to_string(i), {static_cast<float>(i % 5) - 2.0f, 0.0f, static_cast<float>(i)});
        auto& label = Node("Label" + std::to_string(i), hud.Object(), {100.0f, 5.0f * static_cast<float>(i)},
                           {80.0f, 10.0f})
                          .AddComponent<ui::Text>();
        // The tags make the builder handle colour and size changes as well as plain glyphs, and
        // these must not allocate either.
        label.SetText("<color=#FFCC00>$</color>1,234 <size=120%>cash</size>");
        Picture("Icon" + std::to_string(i), hud.Object(), {10.0f, 5.0f * static_cast<float>(i)}, {8.0f, 8.0f})
            .SetCornerRadius(2.0f);
    }
    // The first build grows the buffers, and the second is the first to run with a previous frame
    // to copy unmoved meshes from. Only after both does a frame count as steady.
    Build();
    Build();
    // Created after the warm-up, so that the third build alone is measured.
    tests::support::AllocationCounter counter;
    Build();
    EXPECT_EQ(counter.Count(), 0u);
    // Twenty boxes have 240 triangles, so a higher count needs UI quads too. Without this check a
    // build that drew nothing would pass.
    EXPECT_GT(_list.TriangleCount(), 20u * 12);
}

} // namespace
} // namespace engine::render

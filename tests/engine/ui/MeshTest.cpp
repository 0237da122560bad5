/*
 * Checks the vertices that images, line strips and mesh effects produce, along with the rounding
 * of colours to bytes. The fixtures put a graphic on the canvas, change its settings and read
 * Mesh(), which rebuilds when something has changed and passes the result through the enabled
 * effects. Vertex positions are relative to the pivot, here the centre of the node, whereas hit
 * tests take screen positions.
 */
#include "UiFixture.h"

#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Color32.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineStrip.h"

#include <gmock/gmock.h>

#include <limits>

namespace engine::ui {
namespace {

// Scaled by 255 and rounded: 0.5 gives 127.5 and goes up to 128, 0.499 gives 127.2 and stays at
// 127. Values outside 0 to 1 are clamped. NaN needs its own answer, since converting it to an
// integer is undefined in C++.
TEST(Color32Test, ChannelsRoundToTheNearestStep) {
    const struct {
        float In;
        int Out;
    } cases[] = {{0.0f, 0},   {1.0f, 255},        {0.5f, 128},
                 {0.25f, 64}, {1.0f / 255.0f, 1}, {0.499f, 127},
                 {-0.3f, 0},  {1.7f, 255},        {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.In);
        EXPECT_EQ(ToByte(c.In), c.Out);
    }
    EXPECT_EQ(ToColor32({1.0f, 0.0f, 0.5f, 0.5f}), (Color32{255, 0, 128, 128}));
}

// Puts a scaled copy of every triangle under the original, as an outline does.
class Doubler : public BaseMeshEffect {
public:
    float Scale = 2.0f;
    int Runs = 0;

    void ModifyMesh(VertexHelper& mesh) override {
        ++Runs;
        mesh.GetUIVertexStream(_stream);
        // Taken before the loop because the stream grows inside it. The untouched copies go to the
        // end while the originals are scaled in place, which leaves the outline first and so drawn
        // underneath.
        const std::size_t count = _stream.size();
        for (std::size_t i = 0; i < count; ++i) {
            _stream.push_back(_stream[i]);
            _stream[i].Position *= Scale;
            _stream[i].Color = {0, 0, 0, 128};
        }
        // The stream already contains the original triangles. Without clearing, they would be in
        // the mesh twice and a quad would give 6 triangles instead of 4.
        mesh.Clear();
        mesh.AddUIVertexTriangleStream(_stream);
    }

private:
    // Kept between runs so that later rebuilds can reuse its storage.
    std::vector<UIVertex> _stream;
};

class MeshTest : public testing::UiTest {
protected:
    MeshTest() {
        _object = &Node("Icon", nullptr, {400.0f, 300.0f}, {20.0f, 10.0f});
        _image = _object->GetComponent<Image>();
        _image->SetColor({1.0f, 0.5f, 0.0f, 1.0f});
    }

    core::SceneObject* _object = nullptr;
    Image* _image = nullptr;
};

TEST_F(MeshTest, AModifierDoublesTheTrianglesWithTheOutlineFirst) {
    EXPECT_EQ(_image->Mesh().TriangleCount(), 2u);
    auto& doubler = _object->AddComponent<Doubler>();
    const VertexHelper& mesh = _image->Mesh();
    ASSERT_EQ(mesh.TriangleCount(), 4u);
    std::vector<UIVertex> stream;
    mesh.GetUIVertexStream(stream);
    // Four triangles of three vertices: 0 to 5 are the outline, 6 to 11 the original quad.
    ASSERT_EQ(stream.size(), 12u);
    EXPECT_EQ(stream[0].Position, glm::vec3(-20.0f, -10.0f, 0.0f)); // corner (-10, -5) scaled about the pivot
    EXPECT_EQ(stream[0].Color, (Color32{0, 0, 0, 128}));
    EXPECT_EQ(stream[6].Position, glm::vec3(-10.0f, -5.0f, 0.0f));
    EXPECT_EQ(stream[6].Color, (Color32{255, 128, 0, 255}));

    // Rebuilt only when something changed; a disabled effect leaves the mesh alone.
    _image->Mesh();
    EXPECT_EQ(doubler.Runs, 1);
    doubler.SetEnabled(false);
    EXPECT_EQ(_image->Mesh().TriangleCount(), 2u);
    doubler.SetEnabled(true);
    _object->GetComponent<core::RectTransform>()->SetSizeDelta({40.0f, 10.0f});
    EXPECT_EQ(_image->Mesh().TriangleCount(), 4u);
    // Enabling the effect and resizing are two changes but cost one run, because the rebuild waits
    // for the next call to Mesh().
    EXPECT_EQ(doubler.Runs, 2);
}

TEST_F(MeshTest, AFilledImageCoversItsFillAmountFromTheLeft) {
    _image->SetType(Image::ImageType::Filled);
    _image->SetFillAmount(0.25f);
    const auto& vertices = _image->Mesh().Vertices();
    ASSERT_EQ(vertices.size(), 4u);
    EXPECT_FLOAT_EQ(vertices[0].Position.x, -10.0f);
    // A quarter of the width of 20 is 5, so the right edge moves to -10 + 5 = -5. The texture is
    // cut at the same share, not squeezed.
    EXPECT_FLOAT_EQ(vertices[2].Position.x, -5.0f);
    EXPECT_FLOAT_EQ(vertices[2].Uv.x, 0.25f);
    _image->SetFillAmount(-1.0f);
    EXPECT_EQ(_image->FillAmount(), 0.0f);
    // Nothing to fill means no triangles at all rather than a quad of zero width.
    EXPECT_EQ(_image->Mesh().TriangleCount(), 0u);
    _image->SetFillAmount(3.0f);
    EXPECT_EQ(_image->FillAmount(), 1.0f);
}

TEST_F(MeshTest, EffectWithoutAGraphicOnlyStoresItsState) {
    // Made directly in the scene without Node, so it has no graphic for the effect to find.
    core::SceneObject& bare = _scene.CreateObject("Bare");
    auto& doubler = bare.AddComponent<Doubler>();
    EXPECT_EQ(doubler.GetGraphic(), nullptr);
    doubler.SetGraphicDirty(); // nothing to rebuild, nothing happens
    EXPECT_EQ(doubler.Runs, 0);
}

class ShapesTest : public testing::UiTest {};

TEST_F(ShapesTest, ALineStripKeepsItsThicknessRoundCornersAndIsHitNearItselfOnly) {
    core::SceneObject& chart = Node("Chart", nullptr, {100.0f, 100.0f}, {100.0f, 100.0f}, false);
    auto& line = chart.AddComponent<LineStrip>();
    line.SetThickness(2.0f);
    line.SetPoints({{0.0f, 0.0f}, {10.0f, 0.0f}, {10.0f, 10.0f}});
    const VertexHelper& mesh = line.Mesh();
    // Two vertices for each of the three points; the two segments share the pair at the corner and
    // take two triangles each.
    ASSERT_EQ(mesh.CurrentVertCount(), 6u);
    EXPECT_EQ(mesh.TriangleCount(), 4u);
    // The ends stand square; the corner is mitred, outside and inside.
    EXPECT_EQ(mesh.Vertices()[0].Position, glm::vec3(0.0f, -1.0f, 0.0f));
    EXPECT_EQ(mesh.Vertices()[1].Position, glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_NEAR(mesh.Vertices()[2].Position.x, 11.0f, 1e-4f);
    EXPECT_NEAR(mesh.Vertices()[2].Position.y, -1.0f, 1e-4f);
    EXPECT_NEAR(mesh.Vertices()[3].Position.x, 9.0f, 1e-4f);
    EXPECT_NEAR(mesh.Vertices()[3].Position.y, 1.0f, 1e-4f);

    // Seen from the chart's centre this is (5, 3), 3 away from a line that reaches just 1 to
    // either side, so hits are allowed some margin.
    EXPECT_TRUE(line.IsRaycastLocationValid({105.0f, 103.0f}));
    EXPECT_FALSE(line.IsRaycastLocationValid({100.0f, 140.0f})); // inside the rectangle, far from the line
}

TEST_F(ShapesTest, ARoundedImageCutsItsCornersAndKeepsItsUvsAcrossTheRectangle) {
    auto& panel = *Node("Panel", nullptr, {100.0f, 100.0f}, {100.0f, 40.0f}).GetComponent<Image>();
    panel.SetCornerRadius(50.0f); // more than half the height: the ends become half circles
    const VertexHelper& mesh = panel.Mesh();
    for (const UIVertex& vertex : mesh.Vertices()) {
        // The radius is limited to half the height, 20; unlimited, the arcs would leave the
        // rectangle.
        EXPECT_LE(std::abs(vertex.Position.y), 20.0f + 1e-4f);
        EXPECT_NEAR(vertex.Uv.x, (vertex.Position.x + 50.0f) / 100.0f, 1e-5f);
    }
    // No vertex in the square corners: the top-left corner point lies outside the end's circle.
    for (const UIVertex& vertex : mesh.Vertices()) {
        // The left end's circle is centred at (-30, 0) with radius 20. The point (-45, 15) is
        // about 21.2 away, so anything further into the corner is outside it.
        EXPECT_FALSE(vertex.Position.x < -45.0f && vertex.Position.y > 15.0f);
    }
    EXPECT_EQ(mesh.CurrentVertCount(), 1u + 4u * 7u);
}

} // namespace
} // namespace engine::ui

/*
 * Checks how shape parts become triangles and how a MeshRenderer takes on a shape. The
 * parameterised test calls Tessellate directly and examines the triangles of each kind of part.
 * The content tests go through the component registry, from JSON to a finished renderer, with
 * valid input and with input that must be rejected. The last test sets shapes from code, where a
 * bad one is refused by a return value instead of an exception.
 */
#include "engine/render/MeshShape.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentNode.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponentTypes.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::render {
namespace {

// Triangles is the expected count. A box has 6 faces of 2. A wedge has 3 rectangles and 2
// triangles, which makes 8. A cylinder of 6 segments has 12 on its side and 6 - 2 = 4 on each cap,
// which makes 20.
struct ShapeCase {
    const char* Name;
    ShapePart::PartKind Kind;
    int Segments;
    std::size_t Triangles;
};

class TessellationTest : public ::testing::TestWithParam<ShapeCase> {};

// Every face must look outwards with the normal its vertices carry, or lighting and back-face
// culling both go wrong.
TEST_P(TessellationTest, FacesAreFlatAndLookOutwards) {
    ShapePart part;
    part.Kind = GetParam().Kind;
    part.Size = {2.0f, 1.0f, 4.0f};
    part.Center = {1.0f, 0.5f, 0.0f};
    part.Segments = GetParam().Segments;
    Mesh mesh;
    // The second argument gives the material index of each part. An index of 3, unlike 0, cannot
    // be mistaken for a value that was never set.
    Tessellate({{part}}, {3}, mesh);

    ASSERT_EQ(mesh.Indices.size(), GetParam().Triangles * 3);
    for (std::size_t t = 0; t < mesh.Indices.size(); t += 3) {
        const MeshVertex& a = mesh.Vertices[mesh.Indices[t]];
        const MeshVertex& b = mesh.Vertices[mesh.Indices[t + 1]];
        const MeshVertex& c = mesh.Vertices[mesh.Indices[t + 2]];
        // The cross product follows the winding of the corners, so comparing it with the stored
        // normal ties the order of the indices to the lighting.
        const glm::vec3 facing = glm::normalize(glm::cross(b.Position - a.Position, c.Position - a.Position));
        EXPECT_GT(glm::dot(facing, a.Normal), 0.999f) << "triangle " << t / 3;
        // Equal normals on all three corners keep a face flat. Smoothed normals on the cylinder's
        // side would fail here.
        EXPECT_EQ(a.Normal, b.Normal);
        EXPECT_EQ(a.Normal, c.Normal);
        const glm::vec3 centroid = (a.Position + b.Position + c.Position) / 3.0f;
        EXPECT_GT(glm::dot(centroid - part.Center, a.Normal), 0.0f) << "triangle " << t / 3;
        EXPECT_EQ(a.Material, 3);
    }
    for (const MeshVertex& vertex : mesh.Vertices) {
        EXPECT_LE(glm::length(vertex.Position - mesh.BoundsCenter), mesh.BoundsRadius + 1e-4f);
        // The part is 1 high around y = 0.5, so its vertices stay between 0 and 1.
        EXPECT_LE(glm::abs(vertex.Position.y - 0.5f), 0.5f + 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, TessellationTest,
                         ::testing::Values(ShapeCase{"Box", ShapePart::PartKind::Box, 8, 12},
                                           ShapeCase{"Wedge", ShapePart::PartKind::Wedge, 8, 8},
                                           ShapeCase{"Cylinder", ShapePart::PartKind::Cylinder, 6, 20}),
                         [](const auto& info) { return std::string(info.param.Name); });

class ShapeContentTest : public ::testing::Test {
protected:
    // The registry has to know the render components before Build can look up "MeshRenderer".
    ShapeContentTest() { RegisterRenderComponents(_registry); }

    MeshRenderer& Build(const std::string& json) {
        // Each call adds a new object, so a build that throws leaves nothing on the object of the
        // next one.
        auto& object = _scene.CreateObject("Truck");
        content::ComponentBuildContext context(_scene, nullptr);
        _registry.Build(object, content::ContentNode::Parse("truck.json", json), context);
        return *object.GetComponent<MeshRenderer>();
    }

    content::ComponentRegistry _registry;
    core::Scene _scene{"Test"};
};

TEST_F(ShapeContentTest, RecolouringAMaterialReachesEveryPartMadeOfIt) {
    MeshRenderer& renderer = Build(R"({"type": "MeshRenderer",
        "Materials": [{"Name": "Paint", "Color": "#FF0000"}, {"Name": "Tyre", "Color": "#202020"}],
        "Shape": [{"Kind": "Box", "Size": [2, 1, 4], "Material": "Paint"},
                  {"Kind": "Cylinder", "Size": [0.8, 0.3, 0.8], "Center": [1, 0.4, 1.2], "Rotation": [0, 0, 90],
                   "Material": "Tyre", "Segments": 6},
                  {"Kind": "Wedge", "Size": [2, 0.5, 1], "Center": [0, 0.75, 1.5], "Material": "Paint"}]})");
    ASSERT_EQ(renderer.Shape().Parts.size(), 3u);
    EXPECT_EQ(renderer.Shape().Parts[1].Kind, ShapePart::PartKind::Cylinder);
    const Mesh& mesh = renderer.Geometry();
    std::size_t paint = 0;
    std::size_t tyre = 0;
    // A vertex holds the position of its material in the Materials list, so 0 is Paint and 1 is
    // Tyre.
    for (const MeshVertex& vertex : mesh.Vertices) {
        (vertex.Material == 0 ? paint : tyre) += 1;
    }
    EXPECT_EQ(paint, 24u + 18u);      // box faces and wedge faces
    EXPECT_EQ(tyre, 6u * 4 + 6u * 2); // the sides, and each cap one polygon
}

TEST_F(ShapeContentTest, BrokenShapesStopTheLoadNamingTheField) {
    // Each broken input is paired with the field its error has to name. An unknown material is
    // reported under "Shape". A size of 0 on one axis is enough to be refused, and so are 2
    // segments, which cannot enclose an area.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"type": "MeshRenderer", "Materials": [{"Name": "Paint"}],
             "Shape": [{"Kind": "Box", "Size": [1, 1, 1], "Material": "Chrome"}]})",
         "Shape"},
        {R"({"type": "MeshRenderer", "Shape": [{"Kind": "Sphere", "Size": [1, 1, 1]}]})", "Kind"},
        {R"({"type": "MeshRenderer", "Shape": [{"Kind": "Box", "Size": [1, 0, 1]}]})", "Size"},
        {R"({"type": "MeshRenderer", "Shape": [{"Kind": "Cylinder", "Size": [1, 1, 1], "Segments": 2}]})",
         "Segments"},
    };
    for (const auto& [json, field] : cases) {
        try {
            Build(json);
            // Reached when the build did not throw. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << json;
        } catch (const content::ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(field), std::string::npos) << error.what();
        }
    }
}

TEST(MeshRendererShapeTest, AShapeNamingAnUnknownMaterialIsRefusedAndTheOldOneKept) {
    core::Scene scene{"Test"};
    auto& renderer = scene.CreateObject("Desk").AddComponent<MeshRenderer>();
    renderer.Materials = {{"Wood", math::Color::White()}};
    ShapePart part;
    part.Material = "Wood";
    ASSERT_TRUE(renderer.SetShape({{part}}));
    EXPECT_EQ(renderer.Geometry().Indices.size(), 36u);
    part.Material = "Steel";
    // Two parts would give 72 indices if the shape were accepted, so the unchanged 36 shows that
    // the old geometry was kept whole. The first of the two refused parts must not get through
    // either.
    EXPECT_FALSE(renderer.SetShape({{part, part}}));
    EXPECT_EQ(renderer.Geometry().Indices.size(), 36u);
}

} // namespace
} // namespace engine::render

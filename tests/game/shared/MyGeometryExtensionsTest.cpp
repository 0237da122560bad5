/*
 * Checks the rectangle helpers on real scene objects and the random offset with a scripted draw.
 * World rectangles are centred on the object's position and include its scale, and overlap needs a
 * shared area, not just a shared edge.
 */
#include "game/shared/MyGeometryExtensions.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/random/ScriptedRandom.h"

#include <gtest/gtest.h>

namespace App {
namespace {

using engine::core::RectTransform;

class MyGeometryExtensionsTest : public ::testing::Test {
protected:
    RectTransform& MakeRect(glm::vec3 position, glm::vec2 size, float scale = 1.0f) {
        auto& object = _scene.CreateObject("rect");
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetSizeDelta(size);
        object.GetTransform().SetLocalScale(glm::vec3(scale));
        object.GetTransform().SetPosition(position);
        return rect;
    }
    engine::core::Scene _scene{"Test"};
};

TEST_F(MyGeometryExtensionsTest, WorldRectIsTheScaledSizeAroundThePosition) {
    // Scaled by 2, the size is 40 by 20, so the corners lie 20 and 10 away from the centre.
    const auto rect = MyGeometryExtensions::WorldRect(MakeRect({100, 50, 0}, {20, 10}, 2.0f));
    EXPECT_EQ(rect.Min, glm::vec2(80, 40));
    EXPECT_EQ(rect.Max, glm::vec2(120, 60));
}

TEST_F(MyGeometryExtensionsTest, RectanglesThatOnlyShareAnEdgeDoNotOverlap) {
    // This one spans -5 to 5 on both axes. The touching one starts at x = 5, the covering one at
    // 4, which leaves a common corner of 1 by 1.
    auto& a = MakeRect({0, 0, 0}, {10, 10});
    auto& touching = MakeRect({10, 0, 0}, {10, 10});
    auto& covering = MakeRect({9, 9, 0}, {10, 10});
    auto& above = MakeRect({0, 10, 0}, {10, 10});
    EXPECT_FALSE(MyGeometryExtensions::Overlaps(a, touching));
    EXPECT_FALSE(MyGeometryExtensions::Overlaps(a, above));
    EXPECT_TRUE(MyGeometryExtensions::Overlaps(a, covering));
    EXPECT_TRUE(MyGeometryExtensions::Overlaps(covering, a));
}

TEST_F(MyGeometryExtensionsTest, RandomOffsetLiesOnTheCircleInTheDrawnDirection) {
    engine::random::ScriptedRandom random;
    // The angle counts from the y axis, so a quarter turn moves x from 1 to 6 and leaves y at 2.
    // The tolerance allows for float sine and cosine; z is passed through unchanged.
    random.PushFraction(0.25f); // 90 degrees: straight along x
    const glm::vec3 point = MyGeometryExtensions::OffsetRandomDistanceFromOrigin({1, 2, 3}, 5.0f, random);
    EXPECT_NEAR(point.x, 6.0f, 1e-4f);
    EXPECT_NEAR(point.y, 2.0f, 1e-4f);
    EXPECT_EQ(point.z, 3.0f);
}

} // namespace
} // namespace App

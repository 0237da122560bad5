/*
 * Checks how a RectTransform turns anchors, pivot, size delta and anchored position into a size
 * and a world rectangle. The fixture's canvas covers (0, 0) to (800, 600), so expected values can
 * be read as distances from its lower left corner. Tests add nodes below the canvas, change them
 * through the setters and compare the results, including after a change of the parent's anchors.
 */
#include "engine/core/RectTransform.h"

#include "engine/core/Scene.h"

#include <gtest/gtest.h>

namespace engine::core {
namespace {

void ExpectNear(const glm::vec2& actual, const glm::vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

class RectTransformTest : public ::testing::Test {
protected:
    RectTransformTest() {
        _canvas.SetSizeDelta({800.0f, 600.0f});
        // Places the canvas by its centre: half of 800 by 600 is (400, 300), which puts its lower
        // left corner at the origin.
        _canvas.GetTransform().SetLocalPosition({400.0f, 300.0f, 0.0f});
    }
    RectTransform& AddNode(const char* name, Transform& parent) {
        return _scene.CreateObject(name, &parent).AddComponent<RectTransform>();
    }

    Scene _scene{"UI"};
    // Refers to a component owned by _scene, so _scene must be declared first.
    RectTransform& _canvas = _scene.CreateObject("Canvas").AddComponent<RectTransform>();
};

TEST_F(RectTransformTest, AnchorsPivotAndSizeLayOutInsideTheParent) {
    RectTransform& panel = AddNode("Panel", _canvas.GetTransform());
    panel.SetAnchorMin({0.0f, 0.0f});
    panel.SetAnchorMax({1.0f, 0.5f});
    panel.SetSizeDelta({-20.0f, 10.0f});
    panel.SetPivot({0.0f, 0.5f});
    panel.SetAnchoredPosition({10.0f, 0.0f});

    // The size is the anchored part of the parent plus the size delta: 800 * 1 - 20 = 780 and 600
    // * 0.5 + 10 = 310.
    ExpectNear(panel.Size(), {780.0f, 310.0f});
    // Left edge 10 px in from the canvas's left edge, vertically centred on the lower half.
    ExpectNear(glm::vec2(panel.GetTransform().Position()), {10.0f, 150.0f});
    // The pivot is at the left edge and half the height, so the minimum is x = 10 - 0 * 780 = 10
    // and y = 150 - 0.5 * 310 = -5.
    ExpectNear(panel.WorldRect().Min, {10.0f, -5.0f});
    ExpectNear(panel.AnchoredPosition(), {10.0f, 0.0f});

    // The anchored position survives a change of anchors, below as well.
    RectTransform& knob = AddNode("Knob", panel.GetTransform());
    knob.SetAnchoredPosition({5.0f, 6.0f});
    panel.SetAnchorMax({1.0f, 1.0f});
    ExpectNear(panel.AnchoredPosition(), {10.0f, 0.0f});
    ExpectNear(knob.AnchoredPosition(), {5.0f, 6.0f});
    // The anchors now span the full height, so it is 600 * 1 + 10 = 610. The width is unchanged.
    ExpectNear(panel.Size(), {780.0f, 610.0f});
}

TEST_F(RectTransformTest, StretchToFillCoversTheParent) {
    RectTransform& panel = AddNode("Panel", _canvas.GetTransform());
    // Starts with an offset, so the test fails if StretchToFill leaves it in place.
    panel.SetAnchoredPosition({33.0f, -7.0f});
    panel.StretchToFill();
    EXPECT_EQ(panel.WorldRect().Min, _canvas.WorldRect().Min);
    EXPECT_EQ(panel.WorldRect().Max, _canvas.WorldRect().Max);
}

TEST_F(RectTransformTest, OverlapUsesWorldScaleAndIgnoresTouchingEdges) {
    struct Case {
        glm::vec3 Position;
        glm::vec3 Scale;
        bool Overlaps;
    };
    // A new node is 100 by 100 around its position, so the fixed one covers 50 to 150 on both
    // axes. At x = 200 the moving one starts at 150 and touches. Scaled by 1.5 it starts at 200 -
    // 75 = 125 and overlaps. At y = 201 it starts at 151, a gap of 1.
    const Case cases[] = {
        {{150.0f, 100.0f, 0.0f}, glm::vec3(1.0f), true},
        {{200.0f, 100.0f, 0.0f}, glm::vec3(1.0f), false}, // edges touch
        {{200.0f, 100.0f, 0.0f}, glm::vec3(1.5f), true},  // grown past the edge
        {{100.0f, 201.0f, 0.0f}, glm::vec3(1.0f), false},
    };
    RectTransform& fixed = AddNode("Fixed", _canvas.GetTransform());
    // Set in world space, so the canvas's own position does not enter into the numbers.
    fixed.GetTransform().SetPosition({100.0f, 100.0f, 0.0f});
    for (const Case& c : cases) {
        // Nodes from earlier cases stay in the scene, which does no harm because Overlaps compares
        // just the two given.
        RectTransform& moving = AddNode("Moving", _canvas.GetTransform());
        moving.GetTransform().SetPosition(c.Position);
        moving.GetTransform().SetLocalScale(c.Scale);
        EXPECT_EQ(moving.Overlaps(fixed), c.Overlaps) << c.Position.x << "," << c.Position.y;
        // Overlap must give the same answer from either side, also when just one of the two is
        // scaled.
        EXPECT_EQ(fixed.Overlaps(moving), c.Overlaps);
    }
}

} // namespace
} // namespace engine::core

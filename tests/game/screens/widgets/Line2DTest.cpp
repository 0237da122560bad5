/*
 * Checks that a pooled line, given two end points as fractions of its parent, is placed, turned
 * and stretched to join them. The pool's factory supplies a unit rectangle, so the resulting
 * transform can be read directly as start point, direction, length and width. One line is spawned,
 * altered through its setters and returned to the pool.
 */
#include "game/screens/widgets/Line2D.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

namespace App {
namespace {

using engine::core::SceneObject;

// The chart is 200 by 100 with its pivot in the lower left corner at (300, 50). A fraction (0.1,
// 0.2) is therefore the local point (20, 20) and the scene point (320, 70).
class Line2DTest : public ::testing::Test {
protected:
    Line2DTest() {
        SceneObject& chart = _scene.CreateObject("Chart");
        _chart = &chart.AddComponent<engine::core::RectTransform>();
        _chart->SetSizeDelta({200.0f, 100.0f});
        _chart->SetPivot({0.0f, 0.0f});
        chart.GetTransform().SetPosition({300.0f, 50.0f, 0.0f});
    }

    // The pool's template: a 1 by 1 rectangle pivoted at the middle of its left edge.
    engine::di::MadeView<Line2D> MakeLine(engine::di::Container&) {
        // With a size of 1 by 1, the x scale is the line's length and the y scale its width. The
        // pivot on the left edge makes it grow from its start point, not from its middle. The
        // object starts inactive, so an active line shows that spawning switched it on.
        SceneObject& object = _scene.CreateObject("Line2D");
        auto& rect = object.AddComponent<engine::core::RectTransform>();
        rect.SetSizeDelta({1.0f, 1.0f});
        rect.SetPivot({0.0f, 0.5f});
        object.AddComponent<engine::ui::Image>();
        object.SetActive(false);
        return engine::di::MadeView<Line2D>::OwnedElsewhere(object.AddComponent<Line2D>());
    }

    engine::core::Scene _scene{"UI"};
    engine::core::RectTransform* _chart = nullptr;
    engine::di::Container _container;
    // Declared after the container and the scene that it uses, so it is destroyed before them.
    Line2D::Pool _pool{_container, [this](engine::di::Container& c) { return MakeLine(c); }};
};

TEST_F(Line2DTest, ALineRunsBetweenItsEndsInTheParentsUnits) {
    const engine::math::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    Line2D& line = _pool.Spawn(*_chart, {0.1f, 0.2f}, {0.6f, 0.7f}, 3.0f, red);
    const engine::core::Transform& transform = line.GetTransform();
    EXPECT_TRUE(line.Object().ActiveSelf());
    EXPECT_EQ(transform.Parent(), &_chart->GetTransform());
    EXPECT_EQ(line.GetComponent<engine::ui::Image>()->Color(), red);

    // From (20, 20) to (120, 70) of the chart.
    EXPECT_NEAR(transform.LocalPosition().x, 20.0f, 1e-4f);
    EXPECT_NEAR(transform.LocalPosition().y, 20.0f, 1e-4f);
    // The ends differ by (100, 50), which gives a length of about 111.8. The direction checked
    // below is the same difference divided by that length.
    EXPECT_NEAR(transform.LocalScale().x, std::hypot(100.0f, 50.0f), 1e-3f);
    EXPECT_FLOAT_EQ(transform.LocalScale().y, 3.0f);
    EXPECT_FLOAT_EQ(transform.LocalScale().z, 0.0f);
    const glm::vec3 right = transform.Right();
    EXPECT_NEAR(right.x, 100.0f / std::hypot(100.0f, 50.0f), 1e-5f);
    EXPECT_NEAR(right.y, 50.0f / std::hypot(100.0f, 50.0f), 1e-5f);
    // The far edge of the stretched template lies on the end point.
    const glm::vec3 tip = transform.TransformPoint({1.0f, 0.0f, 0.0f});
    // The template's point (1, 0, 0) covers position, rotation and scale in one check: chart
    // origin (300, 50) plus end (120, 70) gives (420, 120).
    EXPECT_NEAR(tip.x, 300.0f + 120.0f, 1e-3f);
    EXPECT_NEAR(tip.y, 50.0f + 70.0f, 1e-3f);

    // The setters act on the live line. The new end is the local point (20, 90) above the start at
    // (20, 20), so the length becomes 70 and the line points straight up.
    line.end({0.1f, 0.9f});
    line.width(5.0f);
    EXPECT_NEAR(transform.LocalScale().x, 70.0f, 1e-3f);
    EXPECT_FLOAT_EQ(transform.LocalScale().y, 5.0f);
    EXPECT_NEAR(transform.Right().x, 0.0f, 1e-5f);
    EXPECT_NEAR(transform.Right().y, 1.0f, 1e-5f);

    // No length, no direction: it keeps its last one rather than turning to nowhere.
    line.start({0.1f, 0.9f});
    // Both ends are now (20, 90). The length drops to 0, while the upward direction of the
    // previous step remains.
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 0.0f);
    EXPECT_NEAR(transform.Right().y, 1.0f, 1e-5f);

    _pool.Despawn(line);
    EXPECT_FALSE(line.Object().ActiveSelf());
}

} // namespace
} // namespace App

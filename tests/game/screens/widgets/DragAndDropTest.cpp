/*
 * Drives draggable rows and their drop target through simulated pointer input and a tween manager
 * advanced by hand. Pressing and moving puts the row under the target and lights the target up.
 * Releasing sends the row back to its list, or, over the target, flies it there and reports the
 * drop on arrival. Parenting and flags change at once, while alpha and scale are tweened, so the
 * tests call Settle before reading the latter. The layout and the pointer positions belong
 * together: changing one means recalculating the other.
 */
#include "game/screens/widgets/DraggableItemUI.h"
#include "game/screens/widgets/DroppableTargetUI.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"

#include <gtest/gtest.h>

#include <string>

namespace App {
namespace {

using engine::core::SceneObject;

// A row as the storage lists make them: it counts the drops that reached it.
class TestRow final : public DraggableItemUI {
public:
    // Nothing resets this between the steps of a test, so a drop that is reported late or twice
    // stays visible.
    int Dropped = 0;
    void DroppedOnTarget() override { ++Dropped; }
};

// Needs an object with a CanvasGroup. The fixture adds none itself, so it relies on the row and
// target widgets to bring their own.
float Alpha(const SceneObject& object) {
    return object.GetComponent<engine::ui::CanvasGroup>()->Alpha();
}

// A list of two rows on the left of an 800 × 600 screen and a trash can on the right.
class DragAndDropTest : public ::testing::Test {
protected:
    DragAndDropTest() {
        SceneObject& canvas = _scene.CreateObject("Canvas");
        canvas.AddComponent<engine::ui::Canvas>().SetScreenSize({800.0f, 600.0f});
        _canvas = &canvas.GetTransform();
        SceneObject& events = _scene.CreateObject("EventSystem");
        events.SetTag("EventSystem");
        events.AddComponent<engine::ui::EventSystem>();

        // Given centre and size, the list covers x 50 to 250 and y 100 to 500, and the trash can x
        // 550 to 650 and y 250 to 350. So (400, 300) lies outside both, while (580, 310) and (590,
        // 300) are over the target.
        _list = &Node("List", _canvas, {150.0f, 300.0f}, {200.0f, 400.0f});
        SceneObject& trash = Node("Trash", _canvas, {600.0f, 300.0f}, {100.0f, 100.0f});
        _target = &trash.AddComponent<DroppableTargetUI>();
        _target->Init(_tweens);
        for (const char* name : {"Oil filter", "Spark plug"}) {
            SceneObject& object = Node(name, &_list->GetTransform(), {150.0f, 0.0f}, {40.0f, 40.0f});
            auto& row = object.AddComponent<TestRow>();
            row.Init(_tweens);
            // What an owner does when it spawns a row.
            row.DropTarget(_target);
            row.ParentContainer = _list;
            object.GetTransform().SetLocalScale(glm::vec3(1.0f));
            _rows.push_back(&row);
        }
        // Moves the rows apart: the first covers x 130 to 170 and y 180 to 220, around the point
        // where DragFirstRowTo presses.
        _rows[0]->GetTransform().SetPosition({150.0f, 200.0f, 0.0f});
        _rows[1]->GetTransform().SetPosition({150.0f, 400.0f, 0.0f});
        // Lets any tween started during set-up finish, so a test begins from the resting look.
        Settle();
    }

    SceneObject& Node(const std::string& name, engine::core::Transform* parent, glm::vec2 centre,
                      glm::vec2 size) {
        SceneObject& object = _scene.CreateObject(name, parent);
        object.AddComponent<engine::core::RectTransform>().SetSizeDelta(size);
        object.GetTransform().SetPosition({centre.x, centre.y, 0.0f});
        object.AddComponent<engine::ui::Image>();
        return object;
    }
    // Long enough for every tween of the widgets.
    void Settle() {
        // One second in ten steps rather than a single jump, so a tween started when another one
        // ends gets time to run as well.
        for (int i = 0; i < 10; ++i) {
            _tweens.Update(0.1f);
        }
    }
    // Presses the first row and drags it to `to`, without releasing.
    void DragFirstRowTo(glm::vec2 to) {
        // The press position is fixed, so the first row must stand at (150, 200). The move goes
        // through the midpoint, for example (275, 250) on the way to (400, 300). The pointer is
        // left down for the caller to release.
        _pointer.PointerDown({150.0f, 200.0f});
        _pointer.PointerMove({(150.0f + to.x) / 2.0f, (200.0f + to.y) / 2.0f});
        _pointer.PointerMove(to);
    }
    const glm::vec3& Scale(const engine::core::Component& component) const {
        return component.GetTransform().LocalScale();
    }
    SceneObject& Row(std::size_t i) const { return _rows[i]->Object(); }
    std::size_t Place(std::size_t i) const { return Row(i).GetTransform().SiblingIndex(); }
    // Looks at the direct parent, which is the target and not the list while the row is being
    // dragged.
    bool InList(std::size_t i) const { return Row(i).GetTransform().Parent() == &_list->GetTransform(); }

    // Outlives the scene, as the engine's does: rows still dragged stop their tweens on teardown.
    engine::tween::TweenManager _tweens;
    engine::core::Scene _scene{"UI"};
    engine::ui::PointerInput _pointer{_scene};
    engine::core::Transform* _canvas = nullptr;
    SceneObject* _list = nullptr;
    DroppableTargetUI* _target = nullptr;
    // The index stays with the row: _rows[0] is the row that started first, even after it has
    // moved to another place in the list.
    std::vector<TestRow*> _rows;
};

TEST_F(DragAndDropTest, ADraggedRowSitsUnderTheTargetAndFollowsThePointer) {
    DragFirstRowTo({400.0f, 300.0f});
    EXPECT_TRUE(_rows[0]->IsDragged());
    EXPECT_EQ(Row(0).GetTransform().Parent(), &_target->GetTransform());
    EXPECT_EQ(Place(0), 0u);
    EXPECT_EQ(glm::vec2(Row(0).GetTransform().Position()), glm::vec2(400.0f, 300.0f));
    EXPECT_TRUE(_target->IsDragging());
    // The pointer at x 400 is still left of the target, which begins at 550. The target therefore
    // shows the dragging look, scale 1.25, and grows to 1.5 once the pointer reaches 580.
    EXPECT_FALSE(_target->IsHoveringOver());
    Settle();
    EXPECT_FLOAT_EQ(Alpha(Row(0)), 0.5f);
    EXPECT_FLOAT_EQ(Alpha(_target->Object()), 1.0f);
    EXPECT_FLOAT_EQ(Scale(*_target).x, 1.25f);

    _pointer.PointerMove({580.0f, 310.0f});
    EXPECT_TRUE(_target->IsHoveringOver());
    Settle();
    EXPECT_FLOAT_EQ(Scale(*_target).x, 1.5f);
    _pointer.PointerUp({580.0f, 310.0f});
}

TEST_F(DragAndDropTest, ARowReleasedAwayFromTheTargetGoesBackToTheEndOfItsList) {
    DragFirstRowTo({400.0f, 300.0f});
    _pointer.PointerUp({400.0f, 300.0f});

    EXPECT_FALSE(_rows[0]->IsDragged());
    EXPECT_TRUE(InList(0));
    // The row started at place 0 and is appended on return, so the second row is now in front of
    // it.
    EXPECT_EQ(Place(0), 1u);
    EXPECT_EQ(Row(0).GetTransform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_FALSE(_target->IsDragging());
    Settle();
    EXPECT_FLOAT_EQ(Alpha(Row(0)), 1.0f);
    EXPECT_EQ(Scale(*_rows[0]), glm::vec3(1.0f));
    EXPECT_EQ(_rows[0]->Dropped, 0);
    // After a drag the target settles at 0.75, not at the 0.1 it has before the first one.
    EXPECT_FLOAT_EQ(Alpha(_target->Object()), 0.75f);
    EXPECT_EQ(Scale(*_target), glm::vec3(1.0f));
}

TEST_F(DragAndDropTest, ARowReleasedOverTheTargetFliesOntoItAndIsDroppedOnceItArrives) {
    DragFirstRowTo({590.0f, 300.0f});
    _pointer.PointerUp({590.0f, 300.0f});
    EXPECT_TRUE(_rows[0]->IsDropping());
    EXPECT_EQ(_rows[0]->Dropped, 0);

    // The flight takes more than 0.2 and at most 0.3 seconds. At 0.2 the row is past the release
    // point and shrinking but not yet dropped; the next 0.1 completes it.
    _tweens.Update(0.2f);
    EXPECT_EQ(_rows[0]->Dropped, 0);
    const glm::vec3 halfway = Row(0).GetTransform().Position();
    EXPECT_GT(halfway.x, 590.0f);
    EXPECT_LT(Scale(*_rows[0]).x, 1.0f);

    _tweens.Update(0.1f);
    EXPECT_EQ(_rows[0]->Dropped, 1);
    EXPECT_TRUE(InList(0));
    EXPECT_EQ(Place(0), 1u);
    EXPECT_FALSE(_target->IsDragging());
    Settle();
    // Checked again after further updates, to show that the arrival is reported once.
    EXPECT_EQ(_rows[0]->Dropped, 1);
    EXPECT_FLOAT_EQ(Alpha(Row(0)), 1.0f);
    EXPECT_EQ(Scale(*_rows[0]), glm::vec3(1.0f));
    EXPECT_EQ(_rows[1]->Dropped, 0);
}

TEST_F(DragAndDropTest, ARowThatCannotBeDraggedStaysPut) {
    _rows[0]->CanDrag = false;
    const glm::vec3 before = Row(0).GetTransform().Position();
    _pointer.Drag({150.0f, 200.0f}, {600.0f, 300.0f}, 3);
    Settle();
    EXPECT_TRUE(InList(0));
    EXPECT_EQ(Place(0), 0u);
    EXPECT_EQ(Row(0).GetTransform().Position(), before);
    EXPECT_FLOAT_EQ(Alpha(Row(0)), 1.0f);
    EXPECT_FALSE(_target->IsDragging());
    // Still 0.1, the alpha from before any drag, so the target was never told that one began.
    EXPECT_FLOAT_EQ(Alpha(_target->Object()), 0.1f);
    EXPECT_EQ(_rows[0]->Dropped, 0);
}

// Cancelling a drag, cancelling a flight and hiding the row must end alike: the row is back in its
// list at full alpha, nothing is dropped, and the remaining pointer events have no effect.
TEST_F(DragAndDropTest, ARowTakenAwayMidGestureStopsAndIgnoresTheRestOfIt) {
    const struct {
        const char* Name;
        bool DuringFlight;
        bool ByDeactivation;
    } cases[] = {{"while dragged", false, false},
                 {"while flying to the target", true, false},
                 {"hidden while dragged", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Row(0).SetActive(true);
        // The cases share one fixture and an earlier one leaves the row elsewhere, so it is put
        // back where the press will land.
        Row(0).GetTransform().SetPosition({150.0f, 200.0f, 0.0f});
        DragFirstRowTo({590.0f, 300.0f});
        ASSERT_TRUE(_rows[0]->IsDragged());
        if (c.DuringFlight) {
            _pointer.PointerUp({590.0f, 300.0f});
            // 0.1 seconds is well inside the flight, so the row is still on its way when it is
            // cancelled.
            _tweens.Update(0.1f);
            ASSERT_TRUE(_rows[0]->IsDropping());
        }
        if (c.ByDeactivation) {
            Row(0).SetActive(false);
        } else {
            _rows[0]->CancelDrag();
        }
        EXPECT_FALSE(_rows[0]->IsDragged());
        EXPECT_FALSE(_rows[0]->IsDropping());
        EXPECT_TRUE(InList(0));
        // Read without settling: a cancelled row regains its alpha at once instead of fading back.
        EXPECT_FLOAT_EQ(Alpha(Row(0)), 1.0f);
        EXPECT_FALSE(_target->IsDragging());
        const glm::vec3 home = Row(0).GetTransform().Position();

        // The rest of the gesture, if any, and every tween that was under way.
        _pointer.PointerMove({600.0f, 310.0f});
        _pointer.PointerUp({600.0f, 310.0f});
        Settle();
        EXPECT_EQ(_rows[0]->Dropped, 0);
        EXPECT_TRUE(InList(0));
        EXPECT_EQ(Row(0).GetTransform().Position(), home);
        EXPECT_FALSE(_target->IsDragging());
    }
}

TEST_F(DragAndDropTest, TheTargetIsFaintAtRestAndGrowsWhileARowIsDraggedOverIt) {
    const struct {
        const char* Step;
        bool Dragging, Hovering; // hovering is set after dragging, as a drag event does
        float Alpha, Scale;
    } steps[] = {{"a drag begins", true, false, 1.0f, 1.25f},
                 {"the row is over it", true, true, 1.0f, 1.5f},
                 {"the row moves away", true, false, 1.0f, 1.25f},
                 {"the drag ends", false, false, 0.75f, 1.0f}};
    EXPECT_FLOAT_EQ(Alpha(_target->Object()), 0.1f);
    EXPECT_EQ(Scale(*_target), glm::vec3(1.0f));
    for (const auto& s : steps) {
        SCOPED_TRACE(s.Step);
        _target->IsDragging(s.Dragging);
        // Hovering is set just while dragging, and each step starts from the state the previous
        // one left.
        if (s.Dragging) {
            _target->IsHoveringOver(s.Hovering);
        }
        EXPECT_EQ(_target->IsHoveringOver(), s.Hovering);
        Settle();
        EXPECT_FLOAT_EQ(Alpha(_target->Object()), s.Alpha);
        EXPECT_FLOAT_EQ(Scale(*_target).x, s.Scale);
        EXPECT_FLOAT_EQ(Scale(*_target).z, s.Scale);
    }
}

TEST_F(DragAndDropTest, HoveringReportedOnEveryDragEventDoesNotPileUpTweens) {
    _target->IsDragging(true);
    _target->IsHoveringOver(true);
    // Counted after the first hover call. If each repeat started another tween, the 20 calls over
    // 0.2 seconds would push the count above this.
    const std::size_t running = _tweens.ActiveCount();
    for (int i = 0; i < 20; ++i) {
        _target->IsHoveringOver(true);
        _tweens.Update(0.01f);
    }
    EXPECT_LE(_tweens.ActiveCount(), running);
    Settle();
    EXPECT_FLOAT_EQ(Scale(*_target).x, 1.5f);
}

} // namespace
} // namespace App

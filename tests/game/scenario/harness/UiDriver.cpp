/*
 * Plays the game's UI with a single simulated finger. Objects are looked up by path in the scene
 * named UI, and the centre of an object's rectangle becomes the point to touch. Before a tap or
 * drag sends finger events, a raycast at that point must hit the object or something below it, so
 * a covered or hidden control fails with a message instead of being pressed. Press, move and
 * release each run a frame, so the game meets the finger events one by one.
 */
#include "tests/game/scenario/UiDriver.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RaycastResult.h"

#include <vector>

namespace App::scenario {

namespace {

constexpr int PointerFinger = 0;

// Climbs the parent links starting with the object itself. A hit on a button's label therefore
// counts as a hit on the button, while a hit on a sibling or on the button's parent does not.
bool IsAtOrBelow(const engine::core::SceneObject& object, const engine::core::SceneObject& root) {
    for (const engine::core::Transform* at = &object.GetTransform(); at != nullptr; at = at->Parent()) {
        if (&at->Object() == &root) {
            return true;
        }
    }
    return false;
}

} // namespace

engine::core::Scene* UiDriver::UIScene() const {
    return _game.Engine().Scenes().GetScene("UI");
}

engine::core::SceneObject* UiDriver::Find(const std::string& path) const {
    engine::core::Scene* scene = UIScene();
    return scene != nullptr ? scene->FindByPath(path) : nullptr;
}

// Depth first, parent before children: of several objects with the same name the first in child
// order wins, even if a later sibling holds one nearer the root.
engine::core::SceneObject* UiDriver::FindNamed(engine::core::SceneObject& root, const std::string& name) {
    if (root.Name() == name) {
        return &root;
    }
    engine::core::Transform& transform = root.GetTransform();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        if (auto* found = FindNamed(transform.GetChild(i).Object(), name)) {
            return found;
        }
    }
    return nullptr;
}

std::optional<glm::vec2> UiDriver::ScreenPoint(const engine::core::SceneObject& object) const {
    if (!object.ActiveInHierarchy()) {
        return std::nullopt;
    }
    const auto* rect = object.GetComponent<engine::core::RectTransform>();
    if (rect == nullptr) {
        return std::nullopt;
    }
    return rect->WorldRect().Center();
}

::testing::AssertionResult UiDriver::IsTouchable(const engine::core::SceneObject& object) const {
    const auto point = ScreenPoint(object);
    if (!point) {
        return ::testing::AssertionFailure() << object.Name() << " is not on screen";
    }
    auto* events = engine::ui::EventSystem::Current(_game.Engine().Scenes());
    if (events == nullptr) {
        return ::testing::AssertionFailure() << "no event system";
    }
    const engine::ui::RaycastResult top = events->RaycastTop(*point);
    if (!top.IsValid()) {
        return ::testing::AssertionFailure() << object.Name() << " at (" << point->x << ", " << point->y
                                             << ") takes no touch";
    }
    if (!IsAtOrBelow(*top.Object, object)) {
        return ::testing::AssertionFailure() << object.Name() << " is covered by " << top.Object->Name();
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult UiDriver::Tap(const std::string& path) {
    engine::core::SceneObject* object = Find(path);
    if (object == nullptr) {
        return ::testing::AssertionFailure() << "no UI object at " << path;
    }
    return Tap(*object);
}

::testing::AssertionResult UiDriver::Tap(engine::core::SceneObject& object) {
    if (auto touchable = IsTouchable(object); !touchable) {
        return touchable;
    }
    // IsTouchable has just passed and no frame has run since, so the point is there to
    // dereference.
    const glm::vec2 at = *ScreenPoint(object);
    Press(at);
    Release(at);
    _game.RunFrames(1);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult UiDriver::Drag(engine::core::SceneObject& from, glm::vec2 to, int steps) {
    // The start alone has to be touchable; the finger may end outside the object, as when a slider
    // is pulled past its end.
    if (auto touchable = IsTouchable(from); !touchable) {
        return touchable;
    }
    const glm::vec2 start = *ScreenPoint(from);
    Press(start);
    // At least one step, which keeps the division below defined. From x 0 to 100 in four steps the
    // finger visits 25, 50, 75 and 100, so the last move is already at the target when the finger
    // lifts.
    const int count = steps < 1 ? 1 : steps;
    for (int i = 1; i <= count; ++i) {
        MoveTo(start + (to - start) * (static_cast<float>(i) / static_cast<float>(count)));
    }
    Release(to);
    _game.RunFrames(1);
    return ::testing::AssertionSuccess();
}

void UiDriver::Press(glm::vec2 at) {
    _game.Touches().FingerDown(PointerFinger, at);
    _game.RunFrames(1);
}

void UiDriver::MoveTo(glm::vec2 at) {
    _game.Touches().FingerMove(PointerFinger, at);
    _game.RunFrames(1);
}

void UiDriver::Release(glm::vec2 at) {
    _game.Touches().FingerUp(PointerFinger, at);
    _game.RunFrames(1);
}

} // namespace App::scenario

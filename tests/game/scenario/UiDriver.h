#pragma once

// Plays a finger on the UI of a headless game: finds widgets by their object path in the UI scene and
// presses and releases on their screen rectangles through the scripted touch screen, so every tap goes
// the way a player's does (touch screen, UI router, event system, the widget's handlers).

#include "tests/game/scenario/HeadlessGame.h"

#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <optional>
#include <string>

namespace engine::core {
class SceneObject;
class Scene;
} // namespace engine::core

namespace App::scenario {

class UiDriver {
public:
    explicit UiDriver(HeadlessGame& game)
        : _game(game) {}

    engine::core::Scene* UIScene() const;
    // The UI scene's object at that path ("RootCanvas/MainUIButtons/MarketplaceButton"), or null.
    engine::core::SceneObject* Find(const std::string& path) const;
    // The first object named `name` at or below `root`, depth first, inactive ones included.
    static engine::core::SceneObject* FindNamed(engine::core::SceneObject& root, const std::string& name);
    template <class T>
    T* Get(const std::string& path) const;

    // The centre of the object's rectangle in screen pixels, while it is active and has one.
    std::optional<glm::vec2> ScreenPoint(const engine::core::SceneObject& object) const;
    // True when a finger on the object's centre would land on the object (or one of its children)
    // rather than on something drawn over it.
    ::testing::AssertionResult IsTouchable(const engine::core::SceneObject& object) const;

    // A press and a release on the object's centre, one frame each, then one frame more for what
    // the tap set off. Fails (and taps nothing) when the object is missing, hidden or covered.
    ::testing::AssertionResult Tap(const std::string& path);
    ::testing::AssertionResult Tap(engine::core::SceneObject& object);
    // Presses on `from`, moves in steps to `to` (screen pixels), releases there.
    ::testing::AssertionResult Drag(engine::core::SceneObject& from, glm::vec2 to, int steps = 8);

    // Raw finger, for gestures the helpers above do not cover; each runs one frame.
    void Press(glm::vec2 at);
    void MoveTo(glm::vec2 at);
    void Release(glm::vec2 at);

private:
    HeadlessGame& _game;
};

template <class T>
T* UiDriver::Get(const std::string& path) const {
    engine::core::SceneObject* object = Find(path);
    return object != nullptr ? object->template GetComponent<T>() : nullptr;
}

} // namespace App::scenario

/*
 * Supplies a ready scene and an event journal for tests that drive the UI with a pointer. The
 * fixture builds a canvas and an event system, Node places rectangles on the canvas, and _pointer
 * sends input into the same scene. An EventRecorder added to a node turns the handler calls it
 * receives into text lines, so a test can compare the order of events as a list of strings.
 */
#pragma once

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::ui::testing {

// A scene with an 800 × 600 canvas and a tagged event system.
class UiTest : public ::testing::Test {
public:
    UiTest() {
        core::SceneObject& canvas = _scene.CreateObject("Canvas");
        // AddComponent returns a reference to a component held by its object, so _canvas and
        // _events are borrowed and must not be deleted.
        _canvas = &canvas.AddComponent<Canvas>();
        _canvas->SetScreenSize({800.0f, 600.0f});
        core::SceneObject& events = _scene.CreateObject("EventSystem");
        events.SetTag("EventSystem");
        _events = &events.AddComponent<EventSystem>();
    }

    // A node whose rectangle is centred on `centre` (screen pixels), with an image when asked.
    core::SceneObject& Node(const std::string& name, core::Transform* parent, glm::vec2 centre,
                            glm::vec2 size, bool image = true) {
        // A null parent means directly under the canvas.
        core::SceneObject& object =
            _scene.CreateObject(name, parent != nullptr ? parent : &_canvas->GetTransform());
        auto& rect = object.AddComponent<core::RectTransform>();
        rect.SetSizeDelta(size);
        // The position is set after the object has its parent and its RectTransform. With a centre
        // of (100, 100) and a size of (100, 50) the node covers x from 50 to 150 and y from 75 to
        // 125.
        object.GetTransform().SetPosition({centre.x, centre.y, 0.0f});
        if (image) {
            object.AddComponent<Image>();
        }
        return object;
    }

    core::Scene _scene{"UI"};
    Canvas* _canvas = nullptr;
    EventSystem* _events = nullptr;
    // Needs _scene declared before it. It is constructed before the constructor body runs, when
    // the scene is still empty.
    PointerInput _pointer{_scene};
};

// Writes every pointer event it hears as "<object> <event>".
class EventRecorder : public core::Component,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler,
                      public IDropHandler {
public:
    // The journal is borrowed and must outlive the recorder. Several recorders may share one,
    // which shows the order of events across objects.
    explicit EventRecorder(std::vector<std::string>& journal)
        : _journal(journal) {}

    void OnPointerDown(PointerEventData&) override { Write("down"); }
    void OnPointerUp(PointerEventData&) override { Write("up"); }
    void OnPointerClick(PointerEventData&) override { Write("click"); }
    void OnBeginDrag(PointerEventData&) override { Write("begin-drag"); }
    void OnDrag(PointerEventData& event) override {
        Write("drag");
        // Overwritten by each drag event, so it holds the latest position; the journal keeps only
        // the event names.
        LastDragPosition = event.Position;
    }
    void OnEndDrag(PointerEventData&) override { Write("end-drag"); }
    void OnDrop(PointerEventData& event) override {
        Write("drop");
        // The object being dragged, taken from the event on the receiving side. It stays null
        // until the first drop.
        DroppedFrom = event.PointerDrag;
    }

    glm::vec2 LastDragPosition{0.0f};
    core::SceneObject* DroppedFrom = nullptr;

private:
    // Gives lines such as "Buy click" for an object named Buy.
    void Write(const char* event) { _journal.push_back(Object().Name() + " " + event); }
    std::vector<std::string>& _journal;
};

} // namespace engine::ui::testing

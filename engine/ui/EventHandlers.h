#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine::ui {

// Pointer events reach components that implement these. An event goes to the first object, from
// the one under the pointer upwards, that has an enabled handler of its kind; every enabled
// handler of that kind on that object hears it.

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& event) = 0;
};

// A press and a release on the same handler, without a drag taken by another object between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& event) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& event) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& event) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& event) = 0;
};

// The release of a drag: to the drop handler under the pointer, and to the dragged object itself
// when it is a drop handler too (PointerDrag tells the two apart).
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& event) = 0;
};

// A wheel turn or a two-finger scroll over the object; ScrollDelta is in screen pixels, y up.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& event) = 0;
};

} // namespace engine::ui

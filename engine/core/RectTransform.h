#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine::core {

// An axis-aligned rectangle; edges that only touch do not overlap.
struct Rect {
    glm::vec2 Min{0.0f};
    glm::vec2 Max{0.0f};

    glm::vec2 Size() const { return Max - Min; }
    float Width() const { return Max.x - Min.x; }
    float Height() const { return Max.y - Min.y; }
    glm::vec2 Center() const { return (Min + Max) * 0.5f; }
    bool Contains(const glm::vec2& point) const {
        return point.x >= Min.x && point.x <= Max.x && point.y >= Min.y && point.y <= Max.y;
    }
    bool Overlaps(const Rect& other) const {
        return Min.x < other.Max.x && other.Min.x < Max.x && Min.y < other.Max.y && other.Min.y < Max.y;
    }
};

// The rectangle of a UI node, laid out inside its parent's rectangle by anchors and pivot.
// The object's local position stays the truth (drags and tweens move it directly); the anchored
// position is read back from it, and changing anchors, pivot or size keeps the anchored position
// of this node and of the nodes below it. A node without a rectangle above it (the canvas) is
// as large as its size delta.
class RectTransform : public Component {
public:
    const glm::vec2& AnchorMin() const { return _anchorMin; }
    const glm::vec2& AnchorMax() const { return _anchorMax; }
    const glm::vec2& Pivot() const { return _pivot; }
    const glm::vec2& SizeDelta() const { return _sizeDelta; }
    glm::vec2 AnchoredPosition() const;

    void SetAnchorMin(const glm::vec2& anchor);
    void SetAnchorMax(const glm::vec2& anchor);
    void SetPivot(const glm::vec2& pivot);
    void SetSizeDelta(const glm::vec2& sizeDelta);
    void SetAnchoredPosition(const glm::vec2& position);
    // Anchors at the parent's corners with no offsets: fills the parent exactly.
    void StretchToFill();

    RectTransform* ParentRect() const;
    glm::vec2 Size() const;
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    // In the node's own space, relative to its pivot.
    Rect LocalRect() const;
    // On screen: the rectangle around the world position, scaled by the world scale.
    Rect WorldRect() const;
    bool Overlaps(const RectTransform& other) const { return WorldRect().Overlaps(other.WorldRect()); }

private:
    glm::vec2 AnchorReference() const;
    template <class Change>
    void Relayout(const Change& change);

    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _sizeDelta{100.0f};
};

} // namespace engine::core

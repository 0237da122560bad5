#pragma once

#include "engine/core/Component.h"
#include "engine/ui/TextAnchor.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine::core {
class RectTransform;
class SceneObject;
} // namespace engine::core

namespace engine::ui {

class LayoutElement;

// Padding inside a rectangle, in pixels.
struct RectOffset {
    float Left = 0.0f;
    float Right = 0.0f;
    float Top = 0.0f;
    float Bottom = 0.0f;

    float Horizontal() const { return Left + Right; }
    float Vertical() const { return Top + Bottom; }
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

// Base of the layout groups: places the active children of its object (those with a rectangle,
// in sibling order) inside its own rectangle. A rebuild runs the passes in order: measure
// horizontally, measure vertically, size this rectangle (when a ContentSizeFitter sits beside
// it), place horizontally, place vertically. It rebuilds on demand (Rebuild) and, while enabled,
// at the next frame after its children are added, removed, (de)activated, reordered or resized,
// or after its own size changes; an unchanged layout costs one pass over the children per frame,
// with no component lookups.
// Placing a child puts its anchors at the group's top-left corner.
class LayoutGroup : public core::Component {
public:
    LayoutGroup() { SetWantsUpdate(true); }

    const RectOffset& Padding() const { return _padding; }
    void SetPadding(const RectOffset& padding);
    TextAnchor ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment);

    void MarkDirty() { _dirty = true; }
    bool IsDirty() const { return _dirty; }
    void Rebuild();

    // What the last measuring pass found: the size this group would like, padding included.
    float GetPreferredSize(int axis) const { return _preferred[axis]; }
    glm::vec2 PreferredSize() const { return _preferred; }

    // The size a group reads for a child: its LayoutElement's preferred size, else its own size.
    static float ChildPreferredSize(const core::RectTransform& child, int axis);
    static float PreferredSizeOf(const core::RectTransform& child, const LayoutElement* element, int axis);

protected:
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;

    void SetLayoutInputForAxis(float preferred, int axis) { _preferred[axis] = preferred; }
    // The children taking part, refreshed at the start of each rebuild.
    const std::vector<core::RectTransform*>& RectChildren() const { return _rectChildren; }
    core::RectTransform* OwnRect() const;
    float OwnSize(int axis) const;
    // Places a child at `pos` from the group's left (x) or top (y) edge; with a size, sizes it too.
    void SetChildAlongAxis(core::RectTransform& child, int axis, float pos) const;
    void SetChildAlongAxis(core::RectTransform& child, int axis, float pos, float size) const;
    // Where content of this size (padding excluded) starts along an axis, given the alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;

    void OnEnable() override { MarkDirty(); }
    void Update(const core::FrameTime& time) override;

private:
    // A child as the per-frame check reads it, found once per change of the children or of a
    // child's components rather than looked up every frame.
    struct WatchedChild {
        const core::SceneObject* Object = nullptr;
        const core::RectTransform* Rect = nullptr;
        const LayoutElement* Element = nullptr;
        std::size_t ComponentCount = 0;
    };

    void CollectChildren();
    std::uint64_t Signature();
    void RefreshWatchedChildren();

    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    bool _dirty = true;
    std::uint64_t _signature = 0;
    glm::vec2 _preferred{0.0f};
    std::vector<core::RectTransform*> _rectChildren;
    std::vector<WatchedChild> _watched;
    std::uint64_t _watchedVersion = ~0ull;
    mutable core::RectTransform* _ownRect = nullptr; // found once: a rectangle is never taken off
};

} // namespace engine::ui

/*
 * Drives the cycle shared by the layout groups. Each update rebuilds if the group is dirty or if a
 * hash of its size and children differs from the one kept after the last rebuild. A rebuild
 * gathers the children, then calls the derived class's measuring and placing passes, which use the
 * size, alignment and placement helpers here.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"

#include <bit>
#include <cstring>

namespace engine::ui {

namespace {

// Each step depends on the hash so far, so the order of the values matters and swapping two
// siblings normally changes the result.
void Mix(std::uint64_t& hash, std::uint64_t value) {
    hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
}

void MixFloat(std::uint64_t& hash, float value) {
    Mix(hash, std::bit_cast<std::uint32_t>(value));
}

} // namespace

void LayoutGroup::SetPadding(const RectOffset& padding) {
    _padding = padding;
    MarkDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    _childAlignment = alignment;
    MarkDirty();
}

core::RectTransform* LayoutGroup::OwnRect() const {
    // Only a found rectangle is kept; after a failed lookup the next call tries again.
    if (_ownRect == nullptr) {
        _ownRect = GetComponent<core::RectTransform>();
    }
    return _ownRect;
}

float LayoutGroup::OwnSize(int axis) const {
    const core::RectTransform* rect = OwnRect();
    return rect != nullptr ? rect->Size()[axis] : 0.0f;
}

float LayoutGroup::ChildPreferredSize(const core::RectTransform& child, int axis) {
    return PreferredSizeOf(child, child.GetComponent<LayoutElement>(), axis);
}

float LayoutGroup::PreferredSizeOf(const core::RectTransform& child, const LayoutElement* element, int axis) {
    if (element != nullptr && element->Enabled()) {
        const float preferred = axis == 0 ? element->PreferredWidth : element->PreferredHeight;
        // Zero is a valid preferred size; only negative values fall through to the rectangle.
        if (preferred >= 0.0f) {
            return preferred;
        }
    }
    return child.Size()[axis];
}

void LayoutGroup::CollectChildren() {
    _rectChildren.clear();
    for (core::Transform* child : GetTransform().Children()) {
        core::SceneObject& object = child->Object();
        if (!object.ActiveSelf() || object.IsDestroyed()) {
            continue;
        }
        auto* rect = object.GetComponent<core::RectTransform>();
        const auto* element = object.GetComponent<LayoutElement>();
        if (rect != nullptr && (element == nullptr || !element->Enabled() || !element->IgnoreLayout)) {
            _rectChildren.push_back(rect);
        }
    }
}

void LayoutGroup::RefreshWatchedChildren() {
    const auto& children = GetTransform().Children();
    bool stale = _watchedVersion != GetTransform().ChildrenVersion() || _watched.size() != children.size();
    // Stored object pointers are followed only while the child list is known to be unchanged,
    // hence the version and size test first. Comparing component counts catches a LayoutElement
    // added to an existing child.
    for (std::size_t i = 0; !stale && i < _watched.size(); ++i) {
        stale = _watched[i].ComponentCount != _watched[i].Object->ComponentCount();
    }
    if (!stale) {
        return;
    }
    _watched.clear();
    for (const core::Transform* child : children) {
        const core::SceneObject& object = child->Object();
        _watched.push_back({&object, object.GetComponent<core::RectTransform>(), object.GetComponent<LayoutElement>(),
                            object.ComponentCount()});
    }
    _watchedVersion = GetTransform().ChildrenVersion();
}

// Covers the group's size and, per child, its identity, active flag, preferred sizes and whether
// it is ignored. Settings such as padding, spacing and alignment are not part of it, so their
// setters must call MarkDirty.
std::uint64_t LayoutGroup::Signature() {
    RefreshWatchedChildren();
    std::uint64_t hash = 0;
    MixFloat(hash, OwnSize(0));
    MixFloat(hash, OwnSize(1));
    for (const WatchedChild& child : _watched) {
        Mix(hash, reinterpret_cast<std::uintptr_t>(child.Object));
        Mix(hash, child.Object->ActiveSelf() ? 1u : 2u);
        if (child.Rect != nullptr) {
            MixFloat(hash, PreferredSizeOf(*child.Rect, child.Element, 0));
            MixFloat(hash, PreferredSizeOf(*child.Rect, child.Element, 1));
            if (child.Element != nullptr) {
                Mix(hash, child.Element->Enabled() && child.Element->IgnoreLayout ? 3u : 4u);
            }
        }
    }
    return hash;
}

void LayoutGroup::Rebuild() {
    CollectChildren();
    CalculateLayoutInputHorizontal();
    CalculateLayoutInputVertical();
    // The fitter needs the measured size, and placing reads the group's own size, so fitting has
    // to sit between the two.
    if (auto* fitter = GetComponent<ContentSizeFitter>(); fitter != nullptr && fitter->Enabled()) {
        fitter->ApplySize(_preferred);
    }
    SetLayoutHorizontal();
    SetLayoutVertical();
    // Taken after placing, because placing may resize children. A hash from before would differ at
    // the next update and cause another rebuild.
    _signature = Signature();
    _dirty = false;
}

void LayoutGroup::Update(const core::FrameTime&) {
    // A dirty group skips the hash here, since Rebuild computes it anyway.
    if (_dirty || Signature() != _signature) {
        Rebuild();
    }
}

void LayoutGroup::SetChildAlongAxis(core::RectTransform& child, int axis, float pos) const {
    SetChildAlongAxis(child, axis, pos, child.Size()[axis]);
}

void LayoutGroup::SetChildAlongAxis(core::RectTransform& child, int axis, float pos, float size) const {
    // Anchored at the top-left corner, so the anchored position counts from that corner.
    const glm::vec2 corner(0.0f, 1.0f);
    if (child.AnchorMin() != corner || child.AnchorMax() != corner) {
        child.SetAnchorMin(corner);
        child.SetAnchorMax(corner);
    }
    glm::vec2 sizeDelta = child.SizeDelta();
    // With both anchors on one point, the size delta is the size itself. Only the given axis is
    // changed, so the horizontal and vertical passes do not disturb each other.
    if (sizeDelta[axis] != size) {
        sizeDelta[axis] = size;
        child.SetSizeDelta(sizeDelta);
    }
    glm::vec2 anchored = child.AnchoredPosition();
    // Converts an edge distance to a pivot position, with y negative because it points up. For pos
    // 10 and a centred pivot, a width of 100 gives x = 60 and a height of 40 gives y = -30.
    anchored[axis] = axis == 0 ? pos + size * child.Pivot().x : -pos - size * (1.0f - child.Pivot().y);
    child.SetAnchoredPosition(anchored);
}

// With a size of 300, padding of 10 on both sides and content of 200, the surplus is 80; a factor
// of 0.5 starts the content at 10 + 40 = 50. Content that is too large makes the surplus negative,
// so any factor above zero moves the start back before the padding.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required =
        requiredSpaceWithoutPadding + (axis == 0 ? _padding.Horizontal() : _padding.Vertical());
    const float surplus = OwnSize(axis) - required;
    return (axis == 0 ? _padding.Left : _padding.Top) + surplus * AlignmentOnAxis(_childAlignment, axis);
}

} // namespace engine::ui

/*
 * Computes a UI node's rectangle from its parent's size, its anchors, its pivot and its size
 * delta. Nothing computed is cached: sizes and anchored positions are worked out anew on each call
 * by walking up the parents. Since only the local position is stored, the setters for anchors,
 * pivot and size go through Relayout, which notes the anchored positions of the subtree, makes the
 * change and writes them back.
 */
#include "engine/core/RectTransform.h"

#include "engine/core/SceneObject.h"

#include <utility>
#include <vector>

namespace engine::core {

namespace {

// Lists a node before its children, the order Relayout depends on. It stops at a child without a
// RectTransform, since nodes below that one have no parent rectangle to follow.
void CollectRects(RectTransform& rect, std::vector<std::pair<RectTransform*, glm::vec2>>& out) {
    out.emplace_back(&rect, rect.AnchoredPosition());
    for (Transform* child : rect.GetTransform().Children()) {
        if (auto* childRect = child->Object().GetComponent<RectTransform>()) {
            CollectRects(*childRect, out);
        }
    }
}

} // namespace

RectTransform* RectTransform::ParentRect() const {
    Transform* parent = GetTransform().Parent();
    return parent != nullptr ? parent->Object().GetComponent<RectTransform>() : nullptr;
}

glm::vec2 RectTransform::Size() const {
    const RectTransform* parent = ParentRect();
    // With a parent 800 wide, anchors at 0.25 and 0.75 and a size delta of 20, the width is 800 *
    // 0.5 + 20 = 420. Equal anchors leave just the size delta.
    return parent != nullptr ? parent->Size() * (_anchorMax - _anchorMin) + _sizeDelta : _sizeDelta;
}

Rect RectTransform::LocalRect() const {
    const glm::vec2 size = Size();
    const glm::vec2 min = -_pivot * size;
    return {min, min + size};
}

Rect RectTransform::WorldRect() const {
    const glm::vec2 size = Size() * glm::vec2(GetTransform().LossyScale());
    // The world position is where the pivot sits, so the minimum corner lies pivot * size before
    // it. Rotation is not taken into account.
    const glm::vec2 min = glm::vec2(GetTransform().Position()) - _pivot * size;
    return {min, min + size};
}

glm::vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (parent == nullptr) {
        return glm::vec2(0.0f);
    }
    const glm::vec2 parentSize = parent->Size();
    const glm::vec2 parentMin = -parent->_pivot * parentSize;
    // The point, in the parent's space, from which the anchored position is measured. For a parent
    // 800 wide with pivot 0.5, anchors at 0.25 and 0.75 and an own pivot of 0 give -400 + 800 *
    // 0.25 = -200.
    return parentMin + parentSize * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
}

glm::vec2 RectTransform::AnchoredPosition() const {
    return glm::vec2(GetTransform().LocalPosition()) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(const glm::vec2& position) {
    const glm::vec2 local = AnchorReference() + position;
    // Layout works in x and y only, so the depth is carried over.
    GetTransform().SetLocalPosition({local.x, local.y, GetTransform().LocalPosition().z});
}

template <class Change>
void RectTransform::Relayout(const Change& change) {
    std::vector<std::pair<RectTransform*, glm::vec2>> kept;
    // Must come before the change, because anchored positions are computed from the current
    // anchors, pivots and sizes.
    CollectRects(*this, kept);
    change();
    // Parents first, so each child measures against its parent's new rectangle.
    for (const auto& [rect, anchored] : kept) {
        rect->SetAnchoredPosition(anchored);
    }
}

void RectTransform::SetAnchorMin(const glm::vec2& anchor) {
    Relayout([&] { _anchorMin = anchor; });
}

void RectTransform::SetAnchorMax(const glm::vec2& anchor) {
    Relayout([&] { _anchorMax = anchor; });
}

void RectTransform::SetPivot(const glm::vec2& pivot) {
    Relayout([&] { _pivot = pivot; });
}

void RectTransform::SetSizeDelta(const glm::vec2& sizeDelta) {
    Relayout([&] { _sizeDelta = sizeDelta; });
}

void RectTransform::StretchToFill() {
    Relayout([&] {
        _anchorMin = glm::vec2(0.0f);
        _anchorMax = glm::vec2(1.0f);
        _sizeDelta = glm::vec2(0.0f);
    });
    // Relayout has just restored the old anchored position, so the offset is cleared afterwards.
    SetAnchoredPosition(glm::vec2(0.0f));
}

} // namespace engine::core

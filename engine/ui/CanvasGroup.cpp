/*
 * Combines the groups on an object and its ancestors into effective values, computed on each query
 * with nothing cached. The three queries share WalkGroups and differ in when they stop it.
 * Enabling, disabling or changing interactable goes the other way, down the subtree, to refresh
 * its selectables.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// Visits the enabled groups from `object` up, until one ignores its parents or `visit` says stop.
template <class Visit>
void WalkGroups(const core::SceneObject& object, const Visit& visit) {
    for (const core::Transform* node = &object.GetTransform(); node != nullptr; node = node->Parent()) {
        const core::SceneObject& current = node->Object();
        for (std::size_t i = 0; i < current.ComponentCount(); ++i) {
            auto* group = dynamic_cast<const CanvasGroup*>(&current.ComponentAt(i));
            if (group == nullptr || !group->Enabled()) {
                continue;
            }
            // The visit comes first, so a group that ignores its parents still counts itself.
            // Returning also skips later groups on the same object.
            if (!visit(*group) || group->IgnoreParentGroups()) {
                return;
            }
        }
    }
}

// Goes depth-first through all descendants, without stopping at a nested group that ignores its
// parents.
void RefreshBelow(core::Transform& node) {
    core::SceneObject& object = node.Object();
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        if (auto* selectable = dynamic_cast<Selectable*>(&object.ComponentAt(i))) {
            selectable->RefreshState();
        }
    }
    for (core::Transform* child : node.Children()) {
        RefreshBelow(*child);
    }
}

} // namespace

void CanvasGroup::SetAlpha(float alpha) {
    // Clamp would let NaN through, and it would then spoil the product in EffectiveAlpha.
    if (std::isnan(alpha)) {
        return;
    }
    _alpha = std::clamp(alpha, 0.0f, 1.0f);
}

void CanvasGroup::SetInteractable(bool interactable) {
    if (_interactable == interactable) {
        return;
    }
    _interactable = interactable;
    RefreshSelectables();
}

void CanvasGroup::OnEnable() {
    RefreshSelectables();
}

void CanvasGroup::OnDisable() {
    RefreshSelectables();
}

void CanvasGroup::RefreshSelectables() {
    // Nothing to show while the tree is being torn down.
    if (!Object().IsDestroyed()) {
        RefreshBelow(GetTransform());
    }
}

float CanvasGroup::EffectiveAlpha(const core::SceneObject& object) {
    float alpha = 1.0f;
    WalkGroups(object, [&](const CanvasGroup& group) {
        // Groups of 0.5 and 0.5 give 0.25; with no group the result stays 1.
        alpha *= group.Alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::EffectiveInteractable(const core::SceneObject& object) {
    bool interactable = true;
    WalkGroups(object, [&](const CanvasGroup& group) {
        // Overwriting is enough: the walk continues only while the value is true, so the first
        // false is final.
        interactable = group.Interactable();
        return interactable;
    });
    return interactable;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const core::SceneObject& object) {
    bool blocks = true;
    WalkGroups(object, [&](const CanvasGroup& group) {
        blocks = group.BlocksRaycasts();
        return blocks;
    });
    return blocks;
}

} // namespace engine::ui

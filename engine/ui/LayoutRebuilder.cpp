/*
 * Walks a transform tree twice, children first and then parents first, rebuilding the enabled
 * layout groups it meets.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

namespace {

void RebuildBottomUp(core::Transform& node) {
    // An inactive object ends the walk for its whole subtree.
    if (!node.Object().ActiveInHierarchy()) {
        return;
    }
    for (core::Transform* child : node.Children()) {
        RebuildBottomUp(*child);
    }
    if (auto* group = node.Object().GetComponent<LayoutGroup>(); group != nullptr && group->Enabled()) {
        group->Rebuild();
    }
}

void RebuildTopDown(core::Transform& node) {
    if (!node.Object().ActiveInHierarchy()) {
        return;
    }
    // The group must place its children before the walk goes down, because that can change the
    // sizes from which nested groups place their own.
    if (auto* group = node.Object().GetComponent<LayoutGroup>(); group != nullptr && group->Enabled()) {
        group->Rebuild();
    }
    for (core::Transform* child : node.Children()) {
        RebuildTopDown(*child);
    }
}

} // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(core::Transform& root) {
    RebuildBottomUp(root);
    // Outer groups may have resized inner ones; place everything again against the final sizes.
    RebuildTopDown(root);
}

} // namespace engine::ui

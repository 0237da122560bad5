#pragma once

namespace engine::core {
class Transform;
}

namespace engine::ui {

// Lays out a whole UI subtree at once, without waiting for the frame: inner groups are measured
// and sized first (so fitted children have their sizes), then every group places its children
// from the top down.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(core::Transform& root);
};

} // namespace engine::ui

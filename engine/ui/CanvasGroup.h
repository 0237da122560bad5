#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

// Fades and locks a whole subtree. The effective values of a node combine every enabled group on
// it and above it: alphas multiply, interactable and blocksRaycasts hold only when all groups
// allow them. A group that ignores parent groups stops the walk at itself.
class CanvasGroup : public core::Component {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha); // clamped to 0..1; NaN is refused
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { _ignoreParentGroups = ignore; }

    static float EffectiveAlpha(const core::SceneObject& object);
    static bool EffectiveInteractable(const core::SceneObject& object);
    static bool EffectiveBlocksRaycasts(const core::SceneObject& object);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshSelectables();

    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

} // namespace engine::ui

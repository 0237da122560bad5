/*
 * Runs one toast's life between leaving and re-entering its pool. Spawn sets the text, starts both
 * fades and activates the object; the end of the second fade calls Dismiss, which asks the pool to
 * take it back. The tweens carry the toast as their target, so Despawn and OnDestroy can cancel
 * them together.
 */
#include "game/screens/hud/ToastMessageUI.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace App {

void ToastMessageUI::Init(Pool& pool, ToastMessageContainerUI&, engine::tween::TweenManager& tweens) {
    _pool = &pool;
    _tweens = &tweens;
    _parent = GetTransform().Parent();
}

void ToastMessageUI::Spawn(const std::string& message) {
    if (MessageText != nullptr) {
        MessageText->SetText(message);
    }
    if (CanvasGroup != nullptr && _tweens != nullptr) {
        CanvasGroup->SetAlpha(0.0f);
        auto* group = CanvasGroup;
        _tweens->Alpha(
            this, [group] { return group->Alpha(); }, [group](float alpha) { group->SetAlpha(alpha); }, 1.0f,
            FadeSeconds);
        // Both fades are created together, so the delay counts from the spawn: in from 0 to 1
        // second, out from 30 to 31.
        _tweens
            ->Alpha(
                this, [group] { return group->Alpha(); }, [group](float alpha) { group->SetAlpha(alpha); },
                0.0f, FadeSeconds)
            .SetDelay(ShownSeconds)
            .OnComplete([this] { Dismiss(); });
    }
    if (_parent != nullptr) {
        GetTransform().SetParent(_parent, false);
        // The container finds the oldest toast by child order, so a reused one must move to the
        // end.
        GetTransform().SetAsLastSibling();
    }
    Object().SetActive(true);
}

void ToastMessageUI::Despawn() {
    // A toast taken out early must not be faded out or given back again by its old tweens.
    if (_tweens != nullptr) {
        _tweens->Kill(this);
    }
    Object().SetActive(false);
}

void ToastMessageUI::OnDestroy() {
    if (_tweens != nullptr) {
        _tweens->Kill(this);
    }
}

void ToastMessageUI::Dismiss() {
    // The active check makes a repeated Dismiss harmless, so a toast is not returned twice.
    if (_pool != nullptr && Object().ActiveSelf()) {
        _pool->Despawn(*this);
    }
}

} // namespace App

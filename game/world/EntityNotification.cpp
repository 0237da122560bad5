/*
 * Runs one pooled floating label with tweens on two targets: the transform carries the rise, the
 * label carries the alpha. Spawn starts the rise and the fade-in together; the end of the fade-in
 * calls FadeOut, whose own end hands the object back to the pool. StopTweens kills by the same two
 * targets, which cuts the chain at whatever stage it has reached. Init must come before Spawn and
 * the text getters, because they use the label without a null check.
 */
#include "game/world/EntityNotification.h"

#include "game/world/CameraControlComponent.h"

#include "engine/core/SceneObject.h"
#include "engine/core/SceneObjectUtility.h"
#include "engine/core/Transform.h"
#include "engine/render/TextLabel3D.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <utility>

namespace App {

EntityNotification::EntityNotification() {
    SetWantsUpdate(true);
}

void EntityNotification::Init(Pool& pool, engine::tween::TweenManager& tweens,
                              CameraControlComponent* camera) {
    _pool = &pool;
    _tweens = &tweens;
    _transform = &GetTransform();
    _camTransform = camera != nullptr ? &camera->GetTransform() : nullptr;
    _label = GetComponent<engine::render::TextLabel3D>();
    if (_label == nullptr) {
        _label = &Object().AddComponent<engine::render::TextLabel3D>();
    }
}

const std::string& EntityNotification::Text() const {
    return _label->Text;
}

const engine::math::Color& EntityNotification::Color() const {
    return _label->Color;
}

float EntityNotification::Alpha() const {
    return _label->Alpha;
}

void EntityNotification::Spawn(std::string text, engine::math::Color color, float displaySeconds) {
    // A tween left from an earlier showing would otherwise keep changing this one, or return it to
    // the pool too soon.
    StopTweens();
    _displaySeconds = displaySeconds;
    _shown = true;

    // Out from under the last target first, so that the spawn position's numbers are also its local
    // position: callers keep those numbers when they move it under the next target.
    _transform->SetParent(nullptr, false);
    _transform->SetPosition(SpawnPosition);
    FaceCamera();

    _label->SetText(std::move(text));
    _label->SetColor(color);
    _label->SetAlpha(0.0f);

    // Under two seconds there is no time to stay fully shown: fading in and out share the time.
    const float shown = std::max(displaySeconds, 0.0f);
    // Five seconds give a fade of 1 and a hold of 3; 1.2 seconds give 0.6 and 0. A negative time
    // counts as zero.
    const float fade = std::min(FadeSeconds, shown / 2.0f);
    const float hold = shown - 2.0f * fade;

    // Lasts fade + hold + fade, so the rise is timed to end with the fade-out.
    _tweens->MoveY(*_transform, RiseHeight, shown).SetEase(engine::tween::Ease::Linear).SetUpdate(true);
    engine::render::TextLabel3D* label = _label;
    _tweens
        ->Alpha(
            _label, [label] { return label->Alpha; }, [label](float alpha) { label->SetAlpha(alpha); }, 1.0f,
            fade)
        .SetEase(engine::tween::Ease::Linear)
        .SetUpdate(true)
        .OnComplete([this, hold, fade] { FadeOut(hold, fade); });

    Object().SetActive(true);
}

// The delay is the hold time, during which the label stays at the full alpha the fade-in reached.
void EntityNotification::FadeOut(float delay, float seconds) {
    engine::render::TextLabel3D* label = _label;
    _tweens
        ->Alpha(
            _label, [label] { return label->Alpha; }, [label](float alpha) { label->SetAlpha(alpha); }, 0.0f,
            seconds)
        .SetEase(engine::tween::Ease::Linear)
        .SetDelay(delay)
        .SetUpdate(true)
        .OnComplete([this] {
            // Despawn clears the flag, so an instance already given back is not returned again.
            if (_shown) {
                _pool->Despawn(*this);
            }
        });
}

void EntityNotification::Despawn() {
    // Given back early (a stage leaving), its tweens must not give it back a second time.
    StopTweens();
    _shown = false;
    Object().SetActive(false);
}

void EntityNotification::Update(const engine::core::FrameTime&) {
    FaceCamera();
}

void EntityNotification::OnDestroy() {
    // The tween callbacks capture this object and its label as raw pointers, so they must not
    // outlive it.
    StopTweens();
}

void EntityNotification::FaceCamera() {
    if (_camTransform != nullptr && _transform != nullptr) {
        engine::core::SetForward(*_transform, _camTransform->Forward());
    }
}

void EntityNotification::StopTweens() {
    // Before Init there is no manager and nothing has been started.
    if (_tweens == nullptr) {
        return;
    }
    if (_transform != nullptr) {
        _tweens->Kill(_transform);
    }
    if (_label != nullptr) {
        _tweens->Kill(_label);
    }
}

} // namespace App

namespace App {

void EntityNotification::Pool::Show(std::string text, engine::math::Color color, float seconds,
                                    engine::core::Transform& parent) {
    EntityNotification& notification = Spawn(std::move(text), color, seconds);
    notification.GetTransform().SetParent(&parent, false);
    notification.GetTransform().SetAsLastSibling();
}

} // namespace App

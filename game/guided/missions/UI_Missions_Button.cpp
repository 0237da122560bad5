/*
 * Opens the missions panel, fades the button out and in with it, and keeps the badge of completed
 * missions current. A tap only publishes the toggle message; the fade comes from receiving that
 * message, so the button reacts the same way when the panel itself reports opening or closing.
 * Fades run on the canvas group and pulses on the transform, and tweens are killed by those two
 * targets. Mission changes lead to UpdateMissionCounter, which starts a pulse when the number
 * differs from the one on the badge.
 */
#include "game/guided/missions/UI_Missions_Button.h"

#include "game/rules/missions/MissionsState.h"
#include "game/screens/CountNotifyUI.h"
#include "game/shared/SceneLoadMessage.h"
#include "game/world/messages/BM_ToggleMissionsPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/rx/MessageBus.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace App {

using World::BM_ToggleMissionsPanel;

void UI_Missions_Button::Init(Missions::MissionsState& missionsState, GameSoundBehavior::Pool& sounds,
                              engine::rx::MessageBus& bus, engine::tween::TweenManager& tweens) {
    _missionsState = &missionsState;
    _soundPool = &sounds;
    _tweens = &tweens;
    // The fade needs a canvas group to work on, so one is added when the object has none.
    _canvasGroup = Object().GetComponent<engine::ui::CanvasGroup>();
    if (_canvasGroup == nullptr) {
        _canvasGroup = &Object().AddComponent<engine::ui::CanvasGroup>();
    }
    if (SelectButton != nullptr) {
        SelectButton->OnClick.AddListener([this, &bus] {
            bus.Publish(BM_ToggleMissionsPanel(true));
            _soundPool->Spawn(GameSoundType::ButtonTap).Play();
        });
    }
    _sceneDisposables.Add(missionsState.MissionCompleteRxS.Subscribe(
        [this](const std::shared_ptr<AppData::Entities::Mission>&) {
            _soundPool->Spawn(GameSoundType::MissionComplete).SetDelay(0.25f).Play();
        }));
    _sceneDisposables.Add(bus.Receive<BM_ToggleMissionsPanel>().Subscribe(
        [this](const BM_ToggleMissionsPanel& message) { OnToggle(message.Enabled); }));
    // Fills the badge at the start, without waiting for a mission to change.
    UpdateMissionCounter();
    // The available missions never grow during a stage, so the ones here now are all there are to watch.
    for (const auto& mission : missionsState.AvailableMissions) {
        _sceneDisposables.Add(mission->Completed.Subscribe([this](const bool&) { UpdateMissionCounter(); }));
    }
    // Collecting a reward takes a mission off the list, which changes both numbers of the badge: 2
    // of 5 becomes 1 of 4.
    _sceneDisposables.Add(
        missionsState.AvailableMissions.ObserveCountChanged().Subscribe([this](int) { UpdateMissionCounter(); }));
    _sceneDisposables.Add(bus.Receive<Quillaret::Common::SceneLoadMessage>().Subscribe(
        [this](const Quillaret::Common::SceneLoadMessage&) {
            // The tween callbacks hold this button, so they are stopped along with the
            // subscriptions when a scene load is announced.
            KillTweens();
            _sceneDisposables.Dispose();
        }));
}

void UI_Missions_Button::KillTweens() {
    if (_tweens != nullptr) {
        _tweens->Kill(&Object().GetTransform());
        _tweens->Kill(_canvasGroup);
    }
}

void UI_Missions_Button::OnToggle(bool enabled) {
    // A fade-out still running would deactivate the object at its end, even if the panel had
    // closed again in the meantime.
    KillTweens();
    if (SelectButton != nullptr) {
        // A pulse killed halfway leaves the scale somewhere between 1 and 1.25, so it is put back
        // to 1.
        SelectButton->Object().GetTransform().SetLocalScale(glm::vec3(1.0f));
    }
    auto fade = _tweens->Alpha(
        _canvasGroup, [group = _canvasGroup] { return group->Alpha(); },
        [group = _canvasGroup](float alpha) { group->SetAlpha(alpha); }, enabled ? 0.0f : 1.0f, FadeSeconds);
    if (enabled) {
        fade.OnStart([this] {
                if (SelectButton != nullptr) {
                    SelectButton->SetInteractable(false);
                }
            })
            .OnComplete([this] { Object().SetActive(false); });
    } else {
        // Started at once: the button must be active for its own fade to show.
        Object().SetActive(true);
        if (SelectButton != nullptr) {
            SelectButton->SetInteractable(true);
        }
    }
}

void UI_Missions_Button::UpdateMissionCounter() {
    if (_missionsState == nullptr) {
        return;
    }
    int completed = 0;
    for (const auto& mission : _missionsState->AvailableMissions) {
        if (mission->Completed.Value()) {
            ++completed;
        }
    }
    if (MissionCounter == nullptr) {
        return;
    }
    // Compared before the badge is written, while it still holds the number last shown. A drop
    // counts as a change too, so collecting a reward also pulses.
    if (completed != MissionCounter->Completed) {
        PulseMissionCompleted(Pulses);
    }
    MissionCounter->SetNumberOutOfMax(completed, _missionsState->AvailableMissions.Count());
}

// Plays one pulse and calls itself with count - 1 when it ends. Starting at 5 it runs for 5, 4, 3,
// 2, 1 and 0, which is six pulses, and the call with -1 sets the scale to exactly 1 and stops.
void UI_Missions_Button::PulseMissionCompleted(int count) {
    auto& transform = Object().GetTransform();
    // A new pulse replaces a chain in progress; otherwise two chains would set the same scale at
    // once.
    _tweens->Kill(&transform);
    if (count < 0) {
        transform.SetLocalScale(glm::vec3(1.0f));
        return;
    }
    _tweens->Scale(transform, PulseScale, PulseSeconds).SetEase(engine::tween::Ease::InOutQuad);
    // Delayed by the length of the growing half, so shrinking starts as growing ends and one pulse
    // lasts 0.5 + 0.5 = 1 second.
    _tweens->Scale(transform, 1.0f, PulseSeconds)
        .SetEase(engine::tween::Ease::InOutQuad)
        .SetDelay(PulseSeconds)
        .OnComplete([this, count] { PulseMissionCompleted(count - 1); });
}

} // namespace App

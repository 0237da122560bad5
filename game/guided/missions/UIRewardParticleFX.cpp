/*
 * Flies one copy of a reward's icon from the popup row to the heads-up item that counts that
 * reward, then plays a sound and returns itself to the pool. Spawn sets up the whole flight as
 * delayed tweens, and Despawn stops them by the same keys, so a reused icon does not inherit an
 * old animation.
 */
#include "game/guided/missions/UIRewardParticleFX.h"

#include "game/frame/ManageUI.h"
#include "game/frame/UIState.h"
#include "game/model/progress/Reward.h"
#include "game/shared/IFeatureLogger.h"
#include "game/shared/MyGeometryExtensions.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include <string>

namespace App {

void UIRewardParticleFX::Init(Quillaret::Common::IFeatureLogger& logger, UIState& uiState, Pool& pool,
                              GameSoundBehavior::Pool& sounds, engine::tween::TweenManager& tweens,
                              engine::random::IRandom& random) {
    _logger = &logger;
    _uiState = &uiState;
    _pool = &pool;
    _soundPool = &sounds;
    _tweens = &tweens;
    _random = &random;
    if (Icon == nullptr) {
        Icon = Object().GetComponent<engine::ui::Image>();
    }
    // Makes sure a group exists, since Spawn uses it without a check.
    _canvasGroup = Object().GetComponent<engine::ui::CanvasGroup>();
    if (_canvasGroup == nullptr) {
        _canvasGroup = &Object().AddComponent<engine::ui::CanvasGroup>();
    }
}

void UIRewardParticleFX::Spawn(std::shared_ptr<AppData::Entities::Reward> reward, float delay) {
    if (reward == nullptr) {
        _pool->Despawn(*this);
        return;
    }
    if (Icon != nullptr) {
        Icon->SetSprite(reward->Icon);
        Icon->SetColor(reward->IconColor);
    }
    // Find gives a pointer to the stored pointer, so a missing entry and an entry holding null are
    // tested separately. In both cases the icon logs an error and goes back without flying.
    TargetItemUI* const* target = _uiState->TargetItems.Find(reward->TargetItemType);
    if (target == nullptr || *target == nullptr) {
        _logger->Error("target item " + std::string(ToString(reward->TargetItemType)) + " does not exist");
        _pool->Despawn(*this);
        return;
    }
    auto& transform = Object().GetTransform();
    // The start is the row position that UIRewardClaimedPanel::AddItem stored in the reward, so
    // that has to happen first.
    transform.SetPosition(reward->StartPosition);
    _canvasGroup->SetAlpha(0.0f);
    const auto alpha = [group = _canvasGroup] { return group->Alpha(); };
    const auto setAlpha = [group = _canvasGroup](float value) { group->SetAlpha(value); };
    _tweens->Alpha(_canvasGroup, alpha, setAlpha, 1.0f, FadeSeconds).SetDelay(delay);
    // Each icon gets its own random landing point around the target, so icons of one reward do not
    // all follow the same path.
    const glm::vec3 destination = MyGeometryExtensions::OffsetRandomDistanceFromOrigin(
        (*target)->Object().GetTransform().Position(), LandingSpread, *_random);
    _tweens->Move(transform, destination, FlightSeconds)
        .SetEase(engine::tween::Ease::InOutQuad)
        .SetDelay(delay)
        .OnComplete([this] {
            _soundPool->Spawn(GameSoundType::MoneyCollected).SetVolume(0.5f).Play();
            _pool->Despawn(*this);
        });
    // Timed to end with the flight: it starts FadeSeconds before the move is over, so the icon has
    // faded out on arrival.
    _tweens->Alpha(_canvasGroup, alpha, setAlpha, 0.0f, FadeSeconds).SetDelay(delay + FlightSeconds - FadeSeconds);
    Object().SetActive(true);
}

void UIRewardParticleFX::Despawn() {
    if (_tweens != nullptr) {
        _tweens->Kill(&Object().GetTransform());
        _tweens->Kill(_canvasGroup);
    }
    Object().SetActive(false);
}

} // namespace App

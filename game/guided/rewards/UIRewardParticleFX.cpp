/*
 * Flies one reward icon from the reward's start position to the heads-up item registered for its
 * type, then plays a sound and hands the icon back to its pool. Spawn queues three tweens with
 * this object as their target: a fade-in, the flight and a fade-out, and the end of the flight
 * ends the icon's life. Despawn and OnDestroy cancel by that same target, so a tween added without
 * it would outlive the icon and call into it.
 */
#include "game/guided/rewards/UIRewardParticleFX.h"

#include "game/frame/ManageUI.h"
#include "game/frame/UIState.h"
#include "game/model/progress/Reward.h"
#include "game/shared/IFeatureLogger.h"
#include "game/shared/MyGeometryExtensions.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace App {

void UIRewardParticleFX::Init(Quillaret::Common::IFeatureLogger& logger, UIState& uiState, Pool& pool,
                              GameSoundBehavior::Pool& soundPool, engine::tween::TweenManager& tweens,
                              engine::random::IRandom& random) {
    _logger = &logger;
    _uiState = &uiState;
    _pool = &pool;
    _soundPool = &soundPool;
    _tweens = &tweens;
    _random = &random;
    _group = Object().GetComponent<engine::ui::CanvasGroup>();
    // An object built without a CanvasGroup gets one here, because Spawn uses _group without a
    // null check.
    if (_group == nullptr) {
        _group = &Object().AddComponent<engine::ui::CanvasGroup>();
    }
}

void UIRewardParticleFX::Spawn(std::shared_ptr<AppData::Entities::Reward> reward, float delay) {
    if (reward == nullptr) {
        ReturnToPool();
        return;
    }
    if (Icon != nullptr) {
        Icon->SetSprite(reward->Icon);
        Icon->SetColor(reward->IconColor);
    }
    TargetItemUI* const* target = _uiState->TargetItems.Find(reward->TargetItemType);
    if (target == nullptr || *target == nullptr) {
        _logger->Error(engine::text::Format("target item {0} does not exist", ToString(reward->TargetItemType)));
        ReturnToPool();
        return;
    }
    GetTransform().SetPosition(reward->StartPosition);
    auto* group = _group;
    group->SetAlpha(0.0f);
    _tweens->Alpha(this, [group] { return group->Alpha(); }, [group](float alpha) { group->SetAlpha(alpha); }, 1.0f,
                   FadeSeconds)
        .SetDelay(delay);
    const glm::vec3 destination =
        MyGeometryExtensions::OffsetRandomDistanceFromOrigin((*target)->GetTransform().Position(), LandingSpread, *_random);
    _tweens->Move(GetTransform(), destination, FlightSeconds)
        .SetTarget(this)
        .SetDelay(delay)
        .SetEase(engine::tween::Ease::InOutQuad)
        .OnComplete([this] {
            _soundPool->Spawn(GameSoundType::MoneyCollected).SetVolume(0.5f).Play();
            ReturnToPool();
        });
    // With a delay of 0.2 the flight lasts from 0.2 to 1.2 seconds and this fade starts at 0.2 +
    // 1.0 - 0.1 = 1.1, so the icon is fully faded just as it lands.
    _tweens->Alpha(this, [group] { return group->Alpha(); }, [group](float alpha) { group->SetAlpha(alpha); }, 0.0f,
                   FadeSeconds)
        .SetDelay(delay + FlightSeconds - FadeSeconds);
    Object().SetActive(true);
}

void UIRewardParticleFX::ReturnToPool() {
    // An icon that the pool no longer counts as active is left alone, so it is not given back
    // twice.
    if (_pool != nullptr && _pool->IsActive(*this)) {
        _pool->Despawn(*this);
    }
}

void UIRewardParticleFX::Despawn() {
    if (_tweens != nullptr) {
        _tweens->Kill(this);
    }
    Object().SetActive(false);
}

void UIRewardParticleFX::OnDestroy() {
    if (_tweens != nullptr) {
        _tweens->Kill(this);
    }
}

} // namespace App

/*
 * Plays the reward-claimed popup as one timed sequence and then cleans up after itself. Spawn adds
 * a row for the main reward and one for each bundled reward, staggers their entrances, and
 * schedules a fade-out whose completion calls Finish. Finish gives the rows and then the panel
 * back to their pools. The tweens use the panel as their target, so a single Kill(this) stops the
 * whole sequence.
 */
#include "game/guided/rewards/UIRewardClaimedPanel.h"

#include "game/model/progress/Reward.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

namespace App {

using AppData::Entities::Reward;

namespace {

float Steps(std::int32_t quantity, std::int32_t most) {
    return 0.1f * static_cast<float>(std::clamp(quantity, 0, most));
}

// Adds a canvas group when the object has none, so callers can fade any object without checking.
engine::ui::CanvasGroup& GroupOf(engine::core::SceneObject& object) {
    auto* group = object.GetComponent<engine::ui::CanvasGroup>();
    return group != nullptr ? *group : object.AddComponent<engine::ui::CanvasGroup>();
}

} // namespace

void UIRewardClaimedPanel::Init(Pool& pool, UIRewardClaimedItem::Pool& rewardItemPool,
                                UIRewardParticleFX::Pool& rewardParticlePool, GameSoundBehavior::Pool& soundPool,
                                engine::tween::TweenManager& tweens) {
    _pool = &pool;
    _rewardItemPool = &rewardItemPool;
    _rewardParticlePool = &rewardParticlePool;
    _soundPool = &soundPool;
    _tweens = &tweens;
    // The field holds the panel's canvas group, which Spawn uses to fade the whole popup.
    _rectTransform = &GroupOf(Object());
}

// The first sum repeats the stagger that Spawn builds up in d, so change both together. On top
// come the icon steps of the main reward and of each bundled one, so larger rewards keep the popup
// open longer. Bundled quantities of 3 and 25 add 0.3 and 1.0 to RowDelaySeconds before the icon
// steps.
float UIRewardClaimedPanel::FadeOutDelay(const Reward& reward) {
    float d = RowDelaySeconds;
    float icons = 0.0f;
    for (const auto& item : reward.Bundle()) {
        d += Steps(item->Quantity, 10);
        icons += Steps(item->Quantity, MAX_PARTICLES);
    }
    return Steps(reward.Quantity, MAX_PARTICLES) + d + icons;
}

UIRewardClaimedItem& UIRewardClaimedPanel::AddRow(const std::shared_ptr<Reward>& reward) {
    UIRewardClaimedItem& row = _rewardItemPool->Spawn(reward);
    row.GetTransform().SetParent(&GetTransform(), false);
    row.GetTransform().SetAsLastSibling();
    // Remembered so that Finish can return the row to its pool.
    _claimedItems.push_back(&row);
    reward->StartPosition = row.GetTransform().Position();
    return row;
}

void UIRewardClaimedPanel::Spawn(std::shared_ptr<Reward> reward) {
    using engine::tween::Ease;
    // With nothing to show, the panel goes back to its pool before any sound, row or tween is
    // started.
    if (reward == nullptr) {
        _pool->Despawn(*this);
        return;
    }
    _soundPool->Spawn(GameSoundType::RewardFanfare).SetVolume(0.5f).Play();
    auto* popup = _rectTransform;
    const auto getAlpha = [](engine::ui::CanvasGroup* group) { return [group] { return group->Alpha(); }; };
    const auto setAlpha = [](engine::ui::CanvasGroup* group) {
        return [group](float alpha) { group->SetAlpha(alpha); };
    };
    popup->SetAlpha(0.0f);
    _tweens->Alpha(this, getAlpha(popup), setAlpha(popup), PopupAlpha, FadeSeconds);

    float d = RowDelaySeconds;
    {
        UIRewardClaimedItem& row = AddRow(reward);
        engine::core::Transform* container = row.Container != nullptr ? &row.Container->Object().GetTransform()
                                                                       : &row.GetTransform();
        auto* group = &GroupOf(container->Object());
        group->SetAlpha(0.0f);
        container->SetLocalScale(glm::vec3(0.0f));
        _tweens->Alpha(this, getAlpha(group), setAlpha(group), 1.0f, FadeSeconds).SetEase(Ease::InOutQuad);
        // The main row grows from nothing, and its particles wait until it has reached full size.
        // The callback holds the reward by shared pointer, so it lives until then.
        _tweens->Scale(*container, 1.0f, RowDelaySeconds)
            .SetTarget(this)
            .SetEase(Ease::InOutQuad)
            .OnComplete([this, reward] { RewardParticles(reward, 0.0f); });
    }
    for (const auto& item : reward->Bundle()) {
        UIRewardClaimedItem& row = AddRow(item);
        engine::core::Transform* container = row.Container != nullptr ? &row.Container->Object().GetTransform()
                                                                       : &row.GetTransform();
        auto* group = &GroupOf(container->Object());
        _tweens->Alpha(this, getAlpha(group), setAlpha(group), 0.0f, FadeSeconds);
        container->SetLocalScale(glm::vec3(0.0f));
        _tweens->Alpha(this, getAlpha(group), setAlpha(group), 1.0f, FadeSeconds)
            .SetDelay(d)
            .SetEase(Ease::InOutQuad)
            .OnStart([this, container] {
                // Scaling starts from OnStart so that it begins with the delayed fade-in and not
                // at once; the offer sound follows when the row has grown.
                _tweens->Scale(*container, _scaled50Percent, FadeSeconds)
                    .SetTarget(this)
                    .SetEase(Ease::InOutQuad)
                    .OnComplete([this] { _soundPool->Spawn(GameSoundType::RewardOffered).SetVolume(0.5f).Play(); });
            })
            .OnComplete([this, item] { RewardParticles(item, 0.0f); });
        // The next row waits longer the larger this one is: after quantities of 3 and 25, the
        // third bundled row starts 1.3 seconds after the first.
        d += Steps(item->Quantity, 10);
    }
    _tweens->Alpha(this, getAlpha(popup), setAlpha(popup), 0.0f, FadeSeconds)
        .SetDelay(FadeOutDelay(*reward))
        .SetEase(Ease::InOutQuad)
        .OnComplete([this] { Finish(); });

    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(GetTransform());
    Object().SetActive(true);
}

float UIRewardClaimedPanel::RewardParticles(const std::shared_ptr<Reward>& reward, float delay) {
    // A reward without a target item gets no particles, and the delay comes back unchanged.
    if (reward == nullptr || reward->TargetItemType == GameUserInterfaceType::None) {
        return delay;
    }
    return RewardParticleEffect(reward, delay);
}

// Spaces the particles by PARTICLE_SPAWN_DELAY: a quantity of 3 from delay 0 spawns them at 0, 1
// and 2 spacings and returns 3, the next free slot. A quantity of 0 or less spawns none.
float UIRewardClaimedPanel::RewardParticleEffect(const std::shared_ptr<Reward>& reward, float delay) {
    const int icons = std::clamp(reward->Quantity, 0, MAX_PARTICLES);
    for (int i = 0; i < icons; ++i) {
        _rewardParticlePool->Spawn(reward, delay);
        delay += PARTICLE_SPAWN_DELAY;
    }
    return delay;
}

void UIRewardClaimedPanel::Finish() {
    for (UIRewardClaimedItem* row : _claimedItems) {
        _rewardItemPool->Despawn(*row);
    }
    _claimedItems.clear();
    // The check keeps a panel that is no longer active from being returned to its pool a second
    // time.
    if (_pool->IsActive(*this)) {
        _pool->Despawn(*this);
    }
}

void UIRewardClaimedPanel::Despawn() {
    // Stops pending fades and particle callbacks, which would otherwise go on acting on a pooled
    // panel.
    _tweens->Kill(this);
    Object().SetActive(false);
}

void UIRewardClaimedPanel::OnDestroy() {
    // Null when Init has not run, in which case no tween was started.
    if (_tweens != nullptr) {
        _tweens->Kill(this);
    }
}

} // namespace App

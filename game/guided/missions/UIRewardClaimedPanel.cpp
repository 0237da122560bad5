/*
 * Runs the reward popup as a set of overlapping timed animations. Spawn adds a row for the reward
 * and one for each bundle entry, staggers their entrances, sends out icons as rows finish
 * appearing, and works out when the whole popup may fade. The fade's completion returns the rows
 * and then the popup to their pools. Tweens are keyed by the object they animate or by the popup,
 * and those keys are what the clean-up uses to stop them.
 */
#include "game/guided/missions/UIRewardClaimedPanel.h"

#include "game/model/progress/Reward.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

namespace App {

namespace {

using engine::tween::Ease;

// Adds the group when it is missing, so callers can fade any object without a null check.
engine::ui::CanvasGroup& GroupOf(engine::core::SceneObject& object) {
    auto* group = object.GetComponent<engine::ui::CanvasGroup>();
    return group != nullptr ? *group : object.AddComponent<engine::ui::CanvasGroup>();
}

// The tween keeps a reference to the group and uses it as its key. It must be killed by that key
// before the group goes away.
engine::tween::Tween FadeTo(engine::tween::TweenManager& tweens, engine::ui::CanvasGroup& group, float alpha,
                            float seconds) {
    return tweens.Alpha(&group, [&group] { return group.Alpha(); }, [&group](float value) { group.SetAlpha(value); },
                        alpha, seconds);
}

// A tenth of a second for each unit, capped: with a limit of 10, a quantity of 3 gives 0.3 s and
// 250 gives 1 s. Negative quantities count as zero.
float Steps(int quantity, int most) {
    return 0.1f * static_cast<float>(std::clamp(quantity, 0, most));
}

} // namespace

void UIRewardClaimedPanel::Init(Pool& pool, UIRewardClaimedItem::Pool& itemPool,
                                UIRewardParticleFX::Pool& particlePool, GameSoundBehavior::Pool& sounds,
                                engine::tween::TweenManager& tweens) {
    _pool = &pool;
    _rewardItemPool = &itemPool;
    _rewardParticlePool = &particlePool;
    _soundPool = &sounds;
    _tweens = &tweens;
    _rectTransform = Object().GetComponent<engine::core::RectTransform>();
    _canvasGroup = &GroupOf(Object());
}

// Putting the row last keeps the rows in the order they were added. The row's position is stored
// in the reward because UIRewardParticleFX starts its flight there.
UIRewardClaimedItem& UIRewardClaimedPanel::AddItem(const std::shared_ptr<AppData::Entities::Reward>& reward) {
    UIRewardClaimedItem& item = _rewardItemPool->Spawn(reward);
    item.Object().GetTransform().SetParent(&Object().GetTransform(), false);
    item.Object().GetTransform().SetAsLastSibling();
    _claimedItems.push_back(&item);
    reward->StartPosition = item.Object().GetTransform().Position();
    return item;
}

void UIRewardClaimedPanel::Spawn(std::shared_ptr<AppData::Entities::Reward> reward) {
    _soundPool->Spawn(GameSoundType::RewardFanfare).SetVolume(0.5f).Play();
    _canvasGroup->SetAlpha(0.0f);
    FadeTo(*_tweens, *_canvasGroup, ShownAlpha, FadeSeconds);
    // The running delay for bundle rows. It starts at one second, the time the main row takes to
    // grow.
    float d = 1.0f;
    if (reward == nullptr) {
        _fadeOutDelay = d;
    } else {
        UIRewardClaimedItem& main = AddItem(reward);
        if (main.Container != nullptr) {
            auto& group = GroupOf(main.Container->Object());
            auto& scaled = main.Container->Object().GetTransform();
            group.SetAlpha(0.0f);
            scaled.SetLocalScale(glm::vec3(0.0f));
            FadeTo(*_tweens, group, 1.0f, 0.5f).SetEase(Ease::InOutQuad);
            // The icons leave once the main row has reached full size. The callback's shared
            // pointer keeps the reward alive until then.
            _tweens->Scale(scaled, 1.0f, 1.0f).SetEase(Ease::InOutQuad).OnComplete([this, reward] {
                RewardParticles(reward, 0.0f);
            });
        }
        float bundleIcons = 0.0f;
        for (const auto& item : reward->Bundle()) {
            UIRewardClaimedItem& row = AddItem(item);
            if (row.Container != nullptr) {
                auto& group = GroupOf(row.Container->Object());
                auto& scaled = row.Container->Object().GetTransform();
                FadeTo(*_tweens, group, 0.0f, 0.5f);
                // At zero scale the row takes up no visible space until its turn comes and OnStart
                // begins the growth.
                scaled.SetLocalScale(glm::vec3(0.0f));
                FadeTo(*_tweens, group, 1.0f, 0.5f)
                    .SetEase(Ease::InOutQuad)
                    .SetDelay(d)
                    .OnStart([this, &scaled] {
                        _tweens->Scale(scaled, BundleScale, 0.5f).SetEase(Ease::InOutQuad).OnComplete([this] {
                            _soundPool->Spawn(GameSoundType::RewardOffered).SetVolume(0.5f).Play();
                        });
                    })
                    .OnComplete([this, item] { RewardParticles(item, 0.0f); });
            }
            // A larger quantity holds back the next row for longer. The stagger is capped at 10
            // units, the icon time at MAX_PARTICLES.
            d += Steps(item->Quantity, 10);
            bundleIcons += Steps(item->Quantity, MAX_PARTICLES);
        }
        // With a main quantity of 3 and bundle quantities of 20 and 2, the rows start at 1 s and 2
        // s, d ends at 2.2 and bundleIcons at 0.7, so the fade-out starts after 0.3 + 2.2 + 0.7 =
        // 3.2 s.
        _fadeOutDelay = Steps(reward->Quantity, MAX_PARTICLES) + d + bundleIcons;
    }
    // Keyed by the popup itself, so the fade-in above keeps running until the fade-out begins.
    _tweens->Alpha(this, [group = _canvasGroup] { return group->Alpha(); },
                   [group = _canvasGroup](float value) { group->SetAlpha(value); }, 0.0f, FadeSeconds)
        .SetEase(Ease::InOutQuad)
        .SetDelay(_fadeOutDelay)
        .OnComplete([this] {
            ReturnAll();
            _pool->Despawn(*this);
        });
    if (_rectTransform != nullptr) {
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(Object().GetTransform());
    }
    Object().SetActive(true);
}

float UIRewardClaimedPanel::RewardParticles(const std::shared_ptr<AppData::Entities::Reward>& reward, float delay) {
    if (reward == nullptr || reward->TargetItemType == GameUserInterfaceType::None) {
        return delay;
    }
    return RewardParticleEffect(reward, delay);
}

float UIRewardClaimedPanel::RewardParticleEffect(const std::shared_ptr<AppData::Entities::Reward>& reward,
                                                 float delay) {
    const int count = std::clamp(reward->Quantity, 0, MAX_PARTICLES);
    for (int i = 0; i < count; ++i) {
        _rewardParticlePool->Spawn(reward, delay);
        delay += PARTICLE_SPAWN_DELAY;
    }
    return delay;
}

void UIRewardClaimedPanel::ReturnAll() {
    // The list is moved out first, so the loop does not depend on the member, and a second call
    // finds nothing to return.
    const std::vector<UIRewardClaimedItem*> items = std::move(_claimedItems);
    _claimedItems.clear();
    for (UIRewardClaimedItem* item : items) {
        if (item->Container != nullptr) {
            // Rows are reused, so a tween left running would go on changing a row that already
            // shows another reward.
            _tweens->Kill(&item->Container->Object().GetTransform());
            if (auto* group = item->Container->Object().GetComponent<engine::ui::CanvasGroup>()) {
                _tweens->Kill(group);
            }
        }
        _rewardItemPool->Despawn(*item);
    }
}

void UIRewardClaimedPanel::Despawn() {
    // Before Init there are no tweens to stop. There are no rows either, so ReturnAll does not
    // reach the null manager.
    if (_tweens != nullptr) {
        _tweens->Kill(this);
        _tweens->Kill(_canvasGroup);
    }
    ReturnAll();
    Object().SetActive(false);
}

} // namespace App

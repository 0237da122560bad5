#pragma once

#include "game/guided/rewards/IRewardClaimedPopup.h"
#include "game/guided/rewards/UIRewardClaimedItem.h"
#include "game/guided/rewards/UIRewardParticleFX.h"
#include "game/world/audio/GameSoundBehavior.h"

#include "engine/core/Component.h"
#include "engine/di/Inject.h"
#include "engine/di/MemoryPool.h"

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace AppData::Entities {
class Reward;
}
namespace engine::tween {
class TweenManager;
}
namespace engine::ui {
class CanvasGroup;
class Image;
} // namespace engine::ui

namespace App {

// The popup that shows what a claim paid: a row for the reward and one for each item of its bundle,
// coming in one after another, each flying up to five of its icons to the heads-up item that counts
// it; then it fades away and goes back to its pool. It only displays: the claim itself pays.
class UIRewardClaimedPanel final : public engine::core::Component {
public:
    static constexpr int MAX_PARTICLES = 5;
    static constexpr float PARTICLE_SPAWN_DELAY = 0.1f;
    static constexpr float PopupAlpha = 0.95f;
    static constexpr float FadeSeconds = 0.5f;
    static constexpr float RowDelaySeconds = 1.0f;
    static inline const glm::vec3 _scaled50Percent{0.6f, 0.6f, 1.0f};

    class Pool : public engine::di::MemoryPool<UIRewardClaimedPanel, std::shared_ptr<AppData::Entities::Reward>> {
    public:
        using engine::di::MemoryPool<UIRewardClaimedPanel, std::shared_ptr<AppData::Entities::Reward>>::MemoryPool;
    };

    engine::ui::Image* Background = nullptr;

    using InitInject = engine::di::Inject<Pool&, UIRewardClaimedItem::Pool&, UIRewardParticleFX::Pool&,
                                          GameSoundBehavior::Pool&, engine::tween::TweenManager&>;
    void Init(Pool& pool, UIRewardClaimedItem::Pool& rewardItemPool, UIRewardParticleFX::Pool& rewardParticlePool,
              GameSoundBehavior::Pool& soundPool, engine::tween::TweenManager& tweens);

    void Spawn(std::shared_ptr<AppData::Entities::Reward> reward);
    void Despawn();

    // The icons of one reward, `delay` apart by PARTICLE_SPAWN_DELAY; the delay after the last.
    float RewardParticles(const std::shared_ptr<AppData::Entities::Reward>& reward, float delay);
    float RewardParticleEffect(const std::shared_ptr<AppData::Entities::Reward>& reward, float delay);

    // When the fade-out starts after the spawn, for a reward with this bundle.
    static float FadeOutDelay(const AppData::Entities::Reward& reward);

    const std::vector<UIRewardClaimedItem*>& Rows() const { return _claimedItems; }

protected:
    void OnDestroy() override;

private:
    UIRewardClaimedItem& AddRow(const std::shared_ptr<AppData::Entities::Reward>& reward);
    void Finish();

    std::vector<UIRewardClaimedItem*> _claimedItems;
    Pool* _pool = nullptr;
    engine::ui::CanvasGroup* _rectTransform = nullptr;
    UIRewardClaimedItem::Pool* _rewardItemPool = nullptr;
    UIRewardParticleFX::Pool* _rewardParticlePool = nullptr;
    GameSoundBehavior::Pool* _soundPool = nullptr;
    engine::tween::TweenManager* _tweens = nullptr;
};

// The daily panel's popup: one taken from the popup pool for each claim.
class RewardClaimedPopups final : public IRewardClaimedPopup {
public:
    using Inject = engine::di::Inject<UIRewardClaimedPanel::Pool&>;
    explicit RewardClaimedPopups(UIRewardClaimedPanel::Pool& pool)
        : _pool(pool) {}

    void Show(std::shared_ptr<AppData::Entities::Reward> reward) override { _pool.Spawn(std::move(reward)); }

private:
    UIRewardClaimedPanel::Pool& _pool;
};

} // namespace App

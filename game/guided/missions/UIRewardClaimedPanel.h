#pragma once

#include "game/guided/missions/UIRewardClaimedItem.h"
#include "game/guided/missions/UIRewardParticleFX.h"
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
namespace engine::core {
class RectTransform;
}
namespace engine::tween {
class TweenManager;
}
namespace engine::ui {
class CanvasGroup;
class Image;
} // namespace engine::ui

namespace App {

// The short popup that shows what a claim gave: a line for the reward and one for each reward of its
// bundle, coming in one after another, each sending up to five copies of its icon to the heads-up item
// that counts it. Then it fades away and goes back to its pool. It only shows: the claim itself is the
// caller's command.
class UIRewardClaimedPanel final : public engine::core::Component {
public:
    class Pool : public engine::di::MemoryPool<UIRewardClaimedPanel, std::shared_ptr<AppData::Entities::Reward>> {
    public:
        using engine::di::MemoryPool<UIRewardClaimedPanel, std::shared_ptr<AppData::Entities::Reward>>::MemoryPool;
    };

    static constexpr int MAX_PARTICLES = 5;
    static constexpr float PARTICLE_SPAWN_DELAY = 0.1f;
    static constexpr float ShownAlpha = 0.95f;
    static constexpr float FadeSeconds = 0.5f;
    // The scale a bundle line grows to.
    static constexpr glm::vec3 BundleScale{0.6f, 0.6f, 1.0f};

    engine::ui::Image* Background = nullptr;

    using InitInject = engine::di::Inject<Pool&, UIRewardClaimedItem::Pool&, UIRewardParticleFX::Pool&,
                                          GameSoundBehavior::Pool&, engine::tween::TweenManager&>;
    void Init(Pool& pool, UIRewardClaimedItem::Pool& itemPool, UIRewardParticleFX::Pool& particlePool,
              GameSoundBehavior::Pool& sounds, engine::tween::TweenManager& tweens);

    void Spawn(std::shared_ptr<AppData::Entities::Reward> reward);
    void Despawn();

    // Sends the reward's icons (none for a reward that flies nowhere); the delay after the last one.
    float RewardParticles(const std::shared_ptr<AppData::Entities::Reward>& reward, float delay);
    float RewardParticleEffect(const std::shared_ptr<AppData::Entities::Reward>& reward, float delay);

    const std::vector<UIRewardClaimedItem*>& ClaimedItems() const { return _claimedItems; }
    // Seconds from the spawn until the fade-out starts.
    float FadeOutDelay() const { return _fadeOutDelay; }

private:
    UIRewardClaimedItem& AddItem(const std::shared_ptr<AppData::Entities::Reward>& reward);
    void ReturnAll();

    std::vector<UIRewardClaimedItem*> _claimedItems;
    Pool* _pool = nullptr;
    UIRewardClaimedItem::Pool* _rewardItemPool = nullptr;
    UIRewardParticleFX::Pool* _rewardParticlePool = nullptr;
    GameSoundBehavior::Pool* _soundPool = nullptr;
    engine::tween::TweenManager* _tweens = nullptr;
    engine::core::RectTransform* _rectTransform = nullptr;
    engine::ui::CanvasGroup* _canvasGroup = nullptr;
    float _fadeOutDelay = 0.0f;
};

} // namespace App

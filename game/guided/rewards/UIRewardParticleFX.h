/*
 * Declares the pooled icon, its timings in seconds and a pool whose extra arguments, a reward and
 * a delay, are those of the icon's own Spawn. Init stores the injected services as plain pointers
 * the icon does not own, and it has to run before Spawn, which uses them unchecked. The icon
 * returns itself when its flight ends or when it has no reward or no target to fly to.
 */
#pragma once

#include "game/world/audio/GameSoundBehavior.h"

#include "engine/core/Component.h"
#include "engine/di/Inject.h"
#include "engine/di/MemoryPool.h"

#include <memory>

namespace AppData::Entities {
class Reward;
}
namespace engine::random {
class IRandom;
}
namespace engine::tween {
class TweenManager;
}
namespace engine::ui {
class CanvasGroup;
class Image;
} // namespace engine::ui
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App {

class UIState;

// One icon of a claimed reward flying from its popup row to the heads-up item that counts that kind
// of reward; it lands with a sound and goes back to its pool.
class UIRewardParticleFX final : public engine::core::Component {
public:
    // Length of the fade-in and of the fade-out alike; above FlightSeconds the fade-out would be
    // scheduled to start before the flight.
    static constexpr float FadeSeconds = 0.1f;
    static constexpr float FlightSeconds = 1.0f;
    static constexpr float LandingSpread = 50.0f;

    class Pool
        : public engine::di::MemoryPool<UIRewardParticleFX, std::shared_ptr<AppData::Entities::Reward>, float> {
    public:
        using engine::di::MemoryPool<UIRewardParticleFX, std::shared_ptr<AppData::Entities::Reward>,
                                     float>::MemoryPool;
    };

    // May stay null: the flight then runs without a sprite or colour being set.
    engine::ui::Image* Icon = nullptr;

    using InitInject = engine::di::Inject<Quillaret::Common::IFeatureLogger&, UIState&, Pool&, GameSoundBehavior::Pool&,
                                          engine::tween::TweenManager&, engine::random::IRandom&>;
    void Init(Quillaret::Common::IFeatureLogger& logger, UIState& uiState, Pool& pool, GameSoundBehavior::Pool& soundPool,
              engine::tween::TweenManager& tweens, engine::random::IRandom& random);

    // The delay shifts both fades and the flight together, so icons are staggered by passing
    // growing values.
    void Spawn(std::shared_ptr<AppData::Entities::Reward> reward, float delay);
    void Despawn();

protected:
    void OnDestroy() override;

private:
    void ReturnToPool();

    Quillaret::Common::IFeatureLogger* _logger = nullptr;
    UIState* _uiState = nullptr;
    Pool* _pool = nullptr;
    GameSoundBehavior::Pool* _soundPool = nullptr;
    engine::tween::TweenManager* _tweens = nullptr;
    engine::random::IRandom* _random = nullptr;
    engine::ui::CanvasGroup* _group = nullptr;
};

} // namespace App

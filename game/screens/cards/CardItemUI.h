#pragma once

#include "game/world/audio/GameSoundBehavior.h"

#include "engine/core/Component.h"
#include "engine/di/Inject.h"
#include "engine/di/MemoryPool.h"
#include "engine/rx/CompositeDisposable.h"

#include <cstdint>
#include <glm/vec3.hpp>

namespace AppData::Cards {
class Card;
}
namespace App::Rewards {
class RewardsState;
}
namespace engine::core {
class SceneObject;
}
namespace engine::mediator {
class Mediator;
}
namespace engine::tween {
class TweenManager;
}
namespace engine::ui {
class Button;
class Image;
class Slider;
class Text;
} // namespace engine::ui

namespace App {

// One card of the cards screen: name, icon, description and current effect, the level counter, a
// buy button priced in gems and a slider that dials the card's effect between none and full.
class CardItemUI final : public engine::core::Component {
public:
    class Pool : public engine::di::MemoryPool<CardItemUI, AppData::Cards::Card*> {
    public:
        using engine::di::MemoryPool<CardItemUI, AppData::Cards::Card*>::MemoryPool;
    };

    // The level counter's scale at the top of a pulse.
    static constexpr glm::vec3 BuyCardScale{2.0f, 2.0f, 1.0f};
    static constexpr float PulseHalfSeconds = 0.25f;

    engine::ui::Text* Name = nullptr;
    engine::ui::Image* Icon = nullptr;
    engine::ui::Text* Description = nullptr;
    engine::ui::Text* Property = nullptr;
    engine::ui::Button* BuyButton = nullptr;
    engine::ui::Text* BuyButtonText = nullptr;
    engine::ui::Slider* SettingSlider = nullptr; // 0..1
    engine::core::SceneObject* LevelCounter = nullptr;
    engine::ui::Text* Level = nullptr;
    // None while the row waits in its pool.
    AppData::Cards::Card* Card = nullptr;

    using InitInject = engine::di::Inject<engine::mediator::Mediator&, Rewards::RewardsState&,
                                          GameSoundBehavior::Pool&, engine::tween::TweenManager&>;
    void Init(engine::mediator::Mediator& mediator, Rewards::RewardsState& rewardsState,
              GameSoundBehavior::Pool& soundPool, engine::tween::TweenManager& tweens);

    void Spawn(AppData::Cards::Card* card);
    void Despawn();

    void UpdateCard(std::int32_t cardLevel, std::int32_t cardLevels, float upgradeValue, float cardCost);
    // Plays that many pulses of the level counter, half a second each.
    void BuyPulse(int count);
    void BuyRelax(int count);

protected:
    void OnDestroy() override;

private:
    void Buy();
    void Refresh();
    bool CanBuy(std::int32_t cardLevel, std::int32_t cardLevels, float cardCost) const;

    engine::mediator::Mediator* _mediator = nullptr;
    GameSoundBehavior::Pool* _soundPool = nullptr;
    Rewards::RewardsState* _rewardsState = nullptr;
    engine::tween::TweenManager* _tweens = nullptr;
    std::int32_t _gems = 0;
    // Pulse tweens of the level counter under way.
    int _pulseTweens = 0;
    engine::rx::CompositeDisposable _cardSubscriptions;
};

} // namespace App

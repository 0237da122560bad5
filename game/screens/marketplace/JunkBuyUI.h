#pragma once

#include "game/world/audio/GameSoundBehavior.h"

#include "engine/core/Component.h"
#include "engine/di/Inject.h"
#include "engine/di/MemoryPool.h"
#include "engine/math/Color.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/ui/UiEvent.h"

#include <cstdint>
#include <memory>

namespace AppData::Configs {
class MarketplaceConfig;
}
namespace AppData::Entities {
class JunkVehicle;
}
namespace engine::core {
class SceneObject;
}
namespace engine::mediator {
class Mediator;
}
namespace engine::random {
class IRandom;
}
namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

namespace App {

class GameState;
class RangeSliderComponent;
struct ColorSettings;

// One offer of the marketplace: the car's year and name, its price on the buy button and its
// condition and bargain bars. A freshly listed offer first "loads" behind a spinner for a random
// number of simulated seconds, up to the computer upgrade's value; the buy button can only be
// pressed once loaded and while the money covers the price.
class JunkBuyUI final : public engine::core::Component {
public:
    class Pool : public engine::di::MemoryPool<JunkBuyUI, std::shared_ptr<AppData::Entities::JunkVehicle>> {
    public:
        using engine::di::MemoryPool<JunkBuyUI, std::shared_ptr<AppData::Entities::JunkVehicle>>::MemoryPool;
    };

    engine::core::SceneObject* Spinner = nullptr;
    engine::ui::Button* BuyButton = nullptr;
    engine::ui::Text* BuyButtonText = nullptr;
    engine::ui::Text* CarName = nullptr;
    RangeSliderComponent* BargainSlider = nullptr;
    RangeSliderComponent* ConditionSlider = nullptr;
    // Raised after every purchase the rules accepted.
    engine::ui::UiEvent<> BuyClickedEvent;

    using InitInject =
        engine::di::Inject<engine::mediator::Mediator&, GameState&, AppData::Configs::MarketplaceConfig&,
                           ColorSettings&, GameSoundBehavior::Pool&, engine::random::IRandom&>;
    void Init(engine::mediator::Mediator& mediator, GameState& gameState,
              AppData::Configs::MarketplaceConfig& marketplaceConfig, ColorSettings& colors,
              GameSoundBehavior::Pool& soundPool, engine::random::IRandom& random);

    void Spawn(std::shared_ptr<AppData::Entities::JunkVehicle> vehicle);
    void Despawn();

    // One simulation step of loading.
    void Tick();
    // Shows the loaded offer (true) or the loading spinner (false).
    void SetVisible(bool visible);
    void SetAdsRefresh(float computerUpgrade);
    void SetCondition(float conditionUpgrade);
    void SetBargain(float bargainUpgrade);

    // None while the row waits in its pool.
    const std::shared_ptr<AppData::Entities::JunkVehicle>& JunkVehicle() const { return _junkVehicle; }
    std::int64_t Id() const;
    bool IsLoading() const;
    float LoadingSeconds() const { return _loadingSeconds; }

    // The colour of a condition or bargain value by its quarter: scrap, poor, good, excellent, new
    // (exactly 1); anything outside 0..1 is scrap.
    engine::math::Color QuarterColor(float value) const;

private:
    void Buy();
    void UpdateBuyButton();

    engine::mediator::Mediator* _mediator = nullptr;
    GameSoundBehavior::Pool* _soundPool = nullptr;
    engine::random::IRandom* _random = nullptr;
    engine::ui::Image* _background = nullptr;
    std::shared_ptr<AppData::Entities::JunkVehicle> _junkVehicle;
    engine::rx::CompositeDisposable _subscriptions;
    float _adLoadSeconds = 0.0f;
    engine::math::Color _colorExcellent;
    engine::math::Color _colorGood;
    engine::math::Color _colorNew;
    engine::math::Color _colorPoor;
    engine::math::Color _colorScrap;
    float _lastBargainUpgrade = 0.0f;
    float _lastComputerUpgrade = 0.0f;
    float _lastConditionUpgrade = 0.0f;
    float _loadingSeconds = 0.0f;
    float _money = 0.0f;
    float _timeStep = 0.0f;
};

} // namespace App

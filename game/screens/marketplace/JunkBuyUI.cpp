/*
 * Drives one pooled row of the junk market, which offers a vehicle for sale. Spawn fills in the
 * vehicle and hides the offer behind a spinner for a random wait; Tick counts that wait down and
 * reveals the sliders and the buy button. Upgrade changes repaint the sliders or shift the wait,
 * and money changes decide whether the button can be pressed. Buy sends the purchase through the
 * mediator and picks a sound by its result.
 */
#include "game/screens/marketplace/JunkBuyUI.h"

#include "game/frame/SettingsState.h"
#include "game/model/assets/ProjectSettings.h"
#include "game/model/configs/MarketplaceConfig.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/rules/GameState.h"
#include "game/rules/StageState.h"
#include "game/rules/marketplace/BuyJunkVehicleHandler.h"
#include "game/screens/widgets/RangeSliderComponent.h"

#include "engine/core/SceneObject.h"
#include "engine/mediator/Mediator.h"
#include "engine/random/IRandom.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace App {

void JunkBuyUI::Init(engine::mediator::Mediator& mediator, GameState& gameState,
                     AppData::Configs::MarketplaceConfig& marketplaceConfig, ColorSettings& colors,
                     GameSoundBehavior::Pool& soundPool, engine::random::IRandom& random) {
    _mediator = &mediator;
    _soundPool = &soundPool;
    _random = &random;
    _background = GetComponent<engine::ui::Image>();
    _colorScrap = colors.Scrap;
    _colorPoor = colors.Poor;
    _colorGood = colors.Good;
    _colorExcellent = colors.Excellent;
    _colorNew = colors.New;

    // These subscriptions last beyond a single offer, so the setters remember their latest values
    // for the next Spawn even while the row has no vehicle.
    _subscriptions.Add(
        marketplaceConfig.ConditionProperty.Subscribe([this](float value) { SetCondition(value); }));
    _subscriptions.Add(
        marketplaceConfig.BargainProperty.Subscribe([this](float value) { SetBargain(value); }));
    _subscriptions.Add(
        marketplaceConfig.ComputerProperty.Subscribe([this](float value) { SetAdsRefresh(value); }));
    _subscriptions.Add(gameState.StageState.Money.Subscribe([this](float money) {
        _money = money;
        UpdateBuyButton();
    }));
    _subscriptions.Add(gameState.SettingsState.TimeStep.Subscribe([this](float step) { _timeStep = step; }));
    if (BuyButton != nullptr) {
        BuyButton->OnClick.AddListener([this] { Buy(); });
    }
}

// Zero stands for a row without a vehicle.
std::int64_t JunkBuyUI::Id() const {
    return _junkVehicle != nullptr ? _junkVehicle->Id() : 0;
}

// The spinner's active state is the loading flag; there is no separate one.
bool JunkBuyUI::IsLoading() const {
    return Spinner != nullptr && Spinner->ActiveSelf();
}

// Needs a vehicle, since the texts and the button read it without a check.
void JunkBuyUI::Spawn(std::shared_ptr<AppData::Entities::JunkVehicle> vehicle) {
    _junkVehicle = std::move(vehicle);
    if (BuyButtonText != nullptr) {
        BuyButtonText->SetText(engine::text::Format("{0:C0}", _junkVehicle->Cost));
    }
    if (CarName != nullptr) {
        CarName->SetText(engine::text::Format("{0} {1}", _junkVehicle->Year, _junkVehicle->DisplayName));
    }
    UpdateBuyButton();
    // Passing the remembered upgrades back in repaints both sliders for the new vehicle.
    SetBargain(_lastBargainUpgrade);
    SetCondition(_lastConditionUpgrade);

    // The computer upgrade is the longest wait. Below one second the bounds swap rather than
    // invert, and no wait is negative.
    _adLoadSeconds = _lastComputerUpgrade;
    const float shortest = std::max(0.0f, std::min(1.0f, _lastComputerUpgrade));
    const float longest = std::max(0.0f, std::max(1.0f, _lastComputerUpgrade));
    // An upgrade value of 5 gives a wait between 1 and 5 seconds, 0.4 gives 0.4 to 1, and a
    // negative one gives 0 to 1.
    _loadingSeconds = _random->Range(shortest, longest);
    // Set before the object is activated, so a reused row does not appear with its previous offer
    // revealed.
    SetVisible(false);
    Object().SetActive(true);
}

void JunkBuyUI::Despawn() {
    _junkVehicle = nullptr;
    // Runs after the vehicle is cleared, which makes the button unpressable.
    UpdateBuyButton();
    Object().SetActive(false);
}

void JunkBuyUI::Tick() {
    // The countdown follows the settings' time step rather than the frame time. It keeps falling
    // below zero after the reveal, and the loading check stops the reveal from repeating.
    _loadingSeconds -= _timeStep;
    if (_loadingSeconds < 0.0f && IsLoading()) {
        SetVisible(true);
    }
}

void JunkBuyUI::SetVisible(bool visible) {
    if (Spinner != nullptr) {
        Spinner->SetActive(!visible);
    }
    if (_background != nullptr) {
        _background->SetEnabled(visible);
    }
    if (BuyButton != nullptr) {
        BuyButton->Object().SetActive(visible);
    }
    if (BargainSlider != nullptr) {
        BargainSlider->Object().SetActive(visible);
    }
    if (ConditionSlider != nullptr) {
        ConditionSlider->Object().SetActive(visible);
    }
}

void JunkBuyUI::SetAdsRefresh(float computerUpgrade) {
    _lastComputerUpgrade = computerUpgrade;
    // Moves a wait in progress by the change in the upgrade value. With 6 seconds left, going from
    // 10 to 7 takes off 3 and leaves 3; a higher value would lengthen the wait.
    _loadingSeconds -= _adLoadSeconds - computerUpgrade;
    _adLoadSeconds = computerUpgrade;
}

void JunkBuyUI::SetCondition(float conditionUpgrade) {
    _lastConditionUpgrade = conditionUpgrade;
    if (_junkVehicle == nullptr || ConditionSlider == nullptr) {
        return;
    }
    // The slider shows the vehicle's own value and error range; the upgrade argument is just
    // remembered.
    ConditionSlider->SetValues(_junkVehicle->Condition, _junkVehicle->ConditionErrorRange);
    ConditionSlider->SetLabel("Condition", QuarterColor(_junkVehicle->Condition));
}

void JunkBuyUI::SetBargain(float bargainUpgrade) {
    _lastBargainUpgrade = bargainUpgrade;
    if (_junkVehicle == nullptr || BargainSlider == nullptr) {
        return;
    }
    BargainSlider->SetValues(_junkVehicle->Bargain, _junkVehicle->BargainErrorRange);
    BargainSlider->SetLabel("Bargain", QuarterColor(_junkVehicle->Bargain));
}

engine::math::Color JunkBuyUI::QuarterColor(float value) const {
    // 0.6 becomes 2.4, then 2, which is good, and exactly 1.0 becomes 4, which is new. Values
    // below 0.25, or from 1.25 up, fall through to scrap.
    const float quarter = std::floor(value * 4.0f);
    if (quarter == 1.0f) {
        return _colorPoor;
    }
    if (quarter == 2.0f) {
        return _colorGood;
    }
    if (quarter == 3.0f) {
        return _colorExcellent;
    }
    if (quarter == 4.0f) {
        return _colorNew;
    }
    return _colorScrap;
}

void JunkBuyUI::UpdateBuyButton() {
    if (BuyButton != nullptr) {
        // Money equal to the cost is enough. Spawn, Despawn and the money subscription all call
        // this, since each can change the answer.
        BuyButton->SetInteractable(_junkVehicle != nullptr && _money >= _junkVehicle->Cost);
    }
}

void JunkBuyUI::Buy() {
    if (_junkVehicle == nullptr) {
        return;
    }
    // The purchase returns this row to its pool before the send comes back.
    const auto bought = _mediator->Send(Marketplace::Commands::BuyJunkVehicleCommand(_junkVehicle));
    // The result must be tested rather than the row's vehicle, which Despawn has already cleared
    // after a successful purchase.
    if (bought == nullptr) {
        // Refused (the rules have logged why): the offer stays as it was.
        _soundPool->Spawn(GameSoundType::ButtonTap).Play();
        return;
    }
    BuyClickedEvent.Invoke();
    _soundPool->Spawn(GameSoundType::MoneyCollected).Play();
}

} // namespace App

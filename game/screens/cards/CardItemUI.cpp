/*
 * Fills one pooled card row and keeps it in step with its card and the gem balance. Init wires the
 * button and slider, Spawn binds a card and subscribes to it, and Despawn undoes that before the
 * row is used again. Slider moves are written to the card and purchases go out as a command, while
 * the card's update signal leads through Refresh to UpdateCard for the redraw. Beside this,
 * BuyPulse and BuyRelax call each other in turn to animate the level counter, with _pulseTweens
 * counting their running tweens.
 */
#include "game/screens/cards/CardItemUI.h"

#include "game/model/upgrades/Card.h"
#include "game/model/upgrades/EntityProperty.h"
#include "game/rules/rewards/AddCardHandler.h"
#include "game/rules/rewards/RewardsState.h"
#include "game/shared/Consts.h"

#include "engine/core/SceneObject.h"
#include "engine/mediator/Mediator.h"
#include "engine/text/Format.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace App {

namespace {

void SetText(engine::ui::Text* text, const std::string& value) {
    if (text != nullptr) {
        text->SetText(value);
    }
}

float UpgradeValue(const AppData::Cards::Card& card) {
    return card.UpgradeProperty != nullptr ? card.UpgradeProperty->Value.Value() : 0.0f;
}

} // namespace

void CardItemUI::Init(engine::mediator::Mediator& mediator, Rewards::RewardsState& rewardsState,
                      GameSoundBehavior::Pool& soundPool, engine::tween::TweenManager& tweens) {
    _mediator = &mediator;
    _rewardsState = &rewardsState;
    _soundPool = &soundPool;
    _tweens = &tweens;
    // Attached here and not in Spawn, so reusing the row does not stack listeners. The handlers
    // read Card when they fire and do nothing while it is null.
    if (BuyButton != nullptr) {
        BuyButton->OnClick.AddListener([this] { Buy(); });
    }
    if (SettingSlider != nullptr) {
        // The card recomputes its effect and tells the row, which renews itself.
        SettingSlider->OnValueChanged.AddListener([this](float setting) {
            if (Card != nullptr) {
                Card->Setting.Set(setting);
            }
        });
    }
}

void CardItemUI::Spawn(AppData::Cards::Card* card) {
    Card = card;
    if (Card == nullptr) {
        return;
    }
    SetText(Name, Card->DisplayName);
    SetText(Description, Card->DisplayDescription);
    if (Icon != nullptr) {
        Icon->SetSprite(Card->Icon);
    }
    UpdateCard(Card->Level(), Card->Levels, UpgradeValue(*Card), Card->PurchaseCost());
    if (SettingSlider != nullptr) {
        // Set without notifying, since the slider's listener would otherwise write the value
        // straight back to the card.
        SettingSlider->SetValueWithoutNotify(Card->Setting.Value());
    }
    _cardSubscriptions.Add(Card->OnUpdated().Subscribe([this](AppData::Cards::Card*) { Refresh(); }));
    // UpdateCard above judged the button by the _gems left from the row's last use, so each
    // balance received here judges it again.
    _cardSubscriptions.Add(_rewardsState->Gems.Subscribe([this](std::int32_t gems) {
        _gems = gems;
        if (BuyButton != nullptr && Card != nullptr) {
            BuyButton->SetInteractable(CanBuy(Card->Level(), Card->Levels, Card->PurchaseCost()));
        }
    }));
    Object().SetActive(true);
}

void CardItemUI::Despawn() {
    _cardSubscriptions.Clear();
    if (LevelCounter != nullptr && _tweens != nullptr) {
        _tweens->Kill(&LevelCounter->GetTransform());
        LevelCounter->GetTransform().SetLocalScale(glm::vec3(1.0f));
    }
    // A count left above zero would make BuyRelax return early after the row is reused and leave
    // the counter enlarged.
    _pulseTweens = 0;
    Card = nullptr;
    Object().SetActive(false);
}

void CardItemUI::OnDestroy() {
    if (LevelCounter != nullptr && _tweens != nullptr) {
        // The tween callbacks capture this row and the tweens move its counter, so none may
        // outlive it.
        _tweens->Kill(&LevelCounter->GetTransform());
    }
}

void CardItemUI::Refresh() {
    if (Card == nullptr) {
        return;
    }
    UpdateCard(Card->Level(), Card->Levels, UpgradeValue(*Card), Card->PurchaseCost());
    SetText(Property, Card->Property());
}

void CardItemUI::UpdateCard(std::int32_t cardLevel, std::int32_t cardLevels, float upgradeValue, float cardCost) {
    SetText(BuyButtonText, engine::text::Format("{0} {1:N0}", Consts::TextSprites::GEM, cardCost));
    SetText(Level, engine::text::Format("{0}/{1}", cardLevel, cardLevels));
    // A card without any effect yet has nothing to dial.
    if (SettingSlider != nullptr) {
        // Level 0 with effect 0 locks the slider; level 0 with an effect of 0.2 leaves it usable.
        SettingSlider->SetInteractable(cardLevel > 0 || upgradeValue > 0.0f);
    }
    if (Card != nullptr) {
        SetText(Property, Card->Property());
    }
    if (BuyButton != nullptr) {
        BuyButton->SetInteractable(CanBuy(cardLevel, cardLevels, cardCost));
    }
}

// At level 3 of 5 with a price of 40, 40 gems are enough and 39 are not. At level 5 of 5 the
// answer is false whatever the balance.
bool CardItemUI::CanBuy(std::int32_t cardLevel, std::int32_t cardLevels, float cardCost) const {
    // The same test as the card rule's: exactly the price in gems is enough.
    return cardLevel < cardLevels && static_cast<float>(_gems) >= cardCost;
}

void CardItemUI::Buy() {
    if (Card == nullptr || _mediator == nullptr) {
        return;
    }
    if (!_mediator->Send(Rewards::Commands::AddCardCommand(Card->Upgrade))) {
        return; // the rule's warning is the record; the row stays as it was
    }
    _soundPool->Spawn(GameSoundType::MoneyCollected).Play();
    BuyPulse(1);
}

// BuyPulse(2) grows, shrinks, grows and shrinks again, then ends at BuyPulse(0): four tweens of
// 0.25 seconds, one second in all.
void CardItemUI::BuyPulse(int count) {
    if (count <= 0 || LevelCounter == nullptr || _tweens == nullptr) {
        return;
    }
    ++_pulseTweens;
    _tweens->Scale(LevelCounter->GetTransform(), BuyCardScale, PulseHalfSeconds)
        .SetEase(engine::tween::Ease::InSine)
        .OnComplete([this, count] {
            // Lowered before the call, or BuyRelax would take this finished tween for another
            // pulse and never shrink the counter.
            --_pulseTweens;
            BuyRelax(count - 1);
        });
}

void CardItemUI::BuyRelax(int count) {
    // Another pulse under way brings the counter back itself.
    if (LevelCounter == nullptr || _tweens == nullptr || _pulseTweens > 0) {
        return;
    }
    ++_pulseTweens;
    _tweens->Scale(LevelCounter->GetTransform(), glm::vec3(1.0f), PulseHalfSeconds)
        .SetEase(engine::tween::Ease::OutSine)
        .OnComplete([this, count] {
            --_pulseTweens;
            BuyPulse(count);
        });
}

} // namespace App

/*
 * Turns the first property of an upgrade into a card's value and text, scaled by the player's
 * setting. Construction puts the card's saved level into the upgrade; after that, a refresh of the
 * upgrade or a change of the setting runs Refresh and then notifies OnUpdated. Restoring the level
 * does not recompute the property, so the card's figures match the saved level only once the
 * upgrade's Update has run.
 */
#include "game/model/upgrades/Card.h"

#include "game/model/upgrades/EntityProperty.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/records/CardSD.h"
#include "game/shared/GameCalc.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/text/Format.h"

namespace AppData::Cards {

namespace {

Upgrades::EntityProperty* FirstProperty(Upgrades::EntityUpgrade& upgrade, const App::Save::CardSD* saved,
                                        Quillaret::Common::IFeatureLogger& logger) {
    // The card's own record sets the level: a card never saved starts at 0.
    upgrade.RestoreLevel(saved != nullptr ? saved->Level : 0);
    // Without a property the card still works: CardValue gives 0 and Refresh formats it as a plain
    // number.
    if (upgrade.Properties().empty()) {
        logger.Error("Card: " + upgrade.Name + " has no property to give its value");
        return nullptr;
    }
    return upgrade.Properties().front().get();
}

} // namespace

Card::Card(Upgrades::EntityUpgrade& upgrade, const App::Save::CardSD* saved,
           Quillaret::Common::IFeatureLogger& logger)
    : Name(upgrade.Name)
    , DisplayName(upgrade.DisplayName)
    , DisplayDescription(upgrade.DisplayDescription)
    , Levels(upgrade.Levels)
    , Icon(upgrade.Icon)
    , Setting(saved != nullptr ? saved->Setting : 1.0f)
    , Upgrade(upgrade)
    , UpgradeProperty(FirstProperty(upgrade, saved, logger))
    , _value(0.0f) {
    _value.Set(CardValue());
    Refresh();
    _upgradeUpdated = Upgrade.OnUpdated().Subscribe([this](Upgrades::EntityUpgrade*) {
        Refresh();
        _onUpdated.OnNext(this);
    });
    _settingChanged = Setting.Subscribe([this](float) {
        Refresh();
        _onUpdated.OnNext(this);
    });
}

float Card::CardValue() const {
    if (UpgradeProperty == nullptr) {
        return 0.0f;
    }
    const float value = UpgradeProperty->Value.Value();
    const float setting = Setting.Value();
    // A time that falls with the level cannot just be scaled, since a low setting would shorten it
    // further. With a start of 60, a levelled value of 20 and a setting of 0.5 this gives 20 + 0.5
    // * 40 = 40, where scaling would give 10.
    if (UpgradeProperty->Format == DisplayValueFormat::InverseSeconds) {
        // The setting slides the value from the start value (0) to the levelled value (1).
        return value + (1.0f - setting) * (UpgradeProperty->StartValue - value);
    }
    return value * setting;
}

void Card::Refresh() {
    _level = Upgrade.CurrentLevel().Value();
    _purchaseCost = Upgrade.UpgradeCost();
    // Observers of Value run here and can read the new level and cost, but still the previous
    // Property text; OnUpdated fires after all of them are set.
    _value.Set(CardValue());
    const float value = _value.Value();
    const auto format = UpgradeProperty != nullptr ? UpgradeProperty->Format : DisplayValueFormat::Number;
    switch (format) {
    case DisplayValueFormat::Percent:
        _property = engine::text::Format("{0:P0}", value);
        break;
    case DisplayValueFormat::Seconds:
    case DisplayValueFormat::InverseSeconds:
        _property = engine::text::Format("{0:N0}s", value);
        break;
    case DisplayValueFormat::PerMinute:
        _property = App::GameCalc::DisplayUnitsPerMin(value);
        break;
    default:
        _property = engine::text::Format("{0:N0}", value);
        break;
    }
}

} // namespace AppData::Cards

#pragma once

#include "engine/di/Factory.h"
#include "engine/di/Inject.h"
#include "engine/rx/IObservable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Subscription.h"

#include <cstdint>
#include <string>

namespace AppData::Upgrades {
class EntityUpgrade;
class EntityProperty;
} // namespace AppData::Upgrades
namespace App::Save {
struct CardSD;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace AppData::Cards {

// A card: a view over an upgrade of the Cards category whose first property, scaled by the player's
// setting, is the value the features read.
class Card {
public:
    using Inject = engine::di::Inject<Quillaret::Common::IFeatureLogger&>;
    // The saved record is null for a card never saved.
    using Factory = engine::di::Factory<Card, Upgrades::EntityUpgrade&, const App::Save::CardSD*>;

    Card(Upgrades::EntityUpgrade& upgrade, const App::Save::CardSD* saved,
         Quillaret::Common::IFeatureLogger& logger);
    Card(const Card&) = delete;
    Card& operator=(const Card&) = delete;

    const std::string Name;
    const std::string DisplayName;
    const std::string DisplayDescription;
    const std::int32_t Levels;
    const std::string Icon;

    std::int32_t Level() const { return _level; }
    const std::string& Property() const { return _property; }
    const engine::rx::IReadOnlyReactiveProperty<float>& Value() const { return _value; }
    // The player's setting from 0 to 1.
    engine::rx::ReactiveProperty<float> Setting;
    // In gems.
    float PurchaseCost() const { return _purchaseCost; }
    const engine::rx::IObservable<Card*>& OnUpdated() const { return _onUpdated; }
    Upgrades::EntityUpgrade& Upgrade;
    // Null only for an upgrade without properties, which content checks refuse for cards.
    Upgrades::EntityProperty* const UpgradeProperty;

private:
    float CardValue() const;
    void Refresh();

    std::int32_t _level = 0;
    std::string _property;
    engine::rx::ReactiveProperty<float> _value;
    float _purchaseCost = 0.0f;
    engine::rx::Subject<Card*> _onUpdated;
    // Last, so they end before the values they write.
    engine::rx::Subscription _upgradeUpdated;
    engine::rx::Subscription _settingChanged;
};

} // namespace AppData::Cards

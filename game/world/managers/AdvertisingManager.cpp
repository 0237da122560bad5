/*
 * Keeps the advertising scenery in step with the sum of three channel levels. The constructor
 * combines the level streams, and each sum goes to Apply, which sets the billboards, the buy
 * marker and the air dancer. Leaving the stage ends that subscription and returns the marker.
 */
#include "game/world/managers/AdvertisingManager.h"

#include "game/model/configs/AdvertisingConfig.h"
#include "game/model/layout/SceneComponentSettings.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/shared/Consts.h"
#include "game/world/managers/SceneVariants.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/rx/Operators.h"
#include "engine/text/Localization.h"

namespace App::Managers {

AdvertisingManager::AdvertisingManager(SceneComponentSettings& sceneComponents,
                                       AppData::Configs::AdvertisingConfig& advertisingConfig,
                                       BuyCrossBehavior::Pool& buyCrossPool,
                                       EntityNotification::Pool& notificationPool,
                                       engine::text::Localization& localization, engine::rx::MessageBus& bus)
    : BaseMetaDataManager(buyCrossPool)
    , _sceneComponents(sceneComponents)
    , _notificationPool(notificationPool)
    , _localization(localization)
    , _maxLevel(advertisingConfig.NewspaperUpgrade.Levels + advertisingConfig.TVUpgrade.Levels +
                advertisingConfig.InternetUpgrade.Levels)
    , _stageExit(bus, [this] {
        // The subscription ends first, so no late level change can spawn a marker after this one
        // went back.
        _subscriptions.Dispose();
        ReturnBuyCross();
    }) {
    _subscriptions.Add(
        engine::rx::CombineLatest(advertisingConfig.NewspaperLevel, advertisingConfig.TVLevel,
                                  advertisingConfig.InternetLevel,
                                  [](std::int32_t newspaper, std::int32_t tv, std::int32_t internet) {
                                      return newspaper + tv + internet;
                                  })
            .Subscribe([this](const std::int32_t& level) { Apply(level); }));
}

AdvertisingManager::~AdvertisingManager() {
    // Done here because the callback uses _subscriptions, which is declared after _stageExit and
    // so destroyed before it.
    _stageExit.Leave();
}

void AdvertisingManager::Apply(std::int32_t level) {
    ApplyVariants(_sceneComponents.Advertising, [level](int) { return level > 0; });
    UpdateBuyCross(level, _sceneComponents.BuyAdvertising);
    engine::core::SceneObject* airDancer = _sceneComponents.AirDancer;
    if (airDancer == nullptr) {
        return;
    }
    // With top levels of 5, 5 and 5, only a sum of 15 passes; 14 hides the dancer and shows no
    // label.
    const bool atMaximum = level == _maxLevel;
    airDancer->SetActive(atMaximum);
    if (!atMaximum) {
        return;
    }
    EntityNotification& label =
        _notificationPool.Spawn(_localization.Get(AirManKey), Consts::Colors::LightBlue, AirManLabelSeconds);
    engine::core::Transform& transform = label.GetTransform();
    // Parented before the local position is zeroed, so that zero is measured from the air dancer.
    transform.SetParent(&airDancer->GetTransform(), false);
    transform.SetAsLastSibling();
    transform.SetLocalPosition({0.0f, 0.0f, 0.0f});
}

} // namespace App::Managers

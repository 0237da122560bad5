#pragma once

#include "game/world/EntityNotification.h"
#include "game/world/managers/BaseMetaDataManager.h"
#include "game/world/managers/StageExit.h"

#include "engine/di/Inject.h"
#include "engine/rx/CompositeDisposable.h"

#include <cstdint>

namespace AppData::Configs {
class AdvertisingConfig;
}
namespace engine::text {
class Localization;
}

namespace App {
struct SceneComponentSettings;
}

namespace App::Managers {

// Dresses the lot by the three advertising channels together: the billboards once any channel is
// bought (the buy marker until then), and the air dancer with its floating label once all three
// are at their top level.
class AdvertisingManager final : public BaseMetaDataManager {
public:
    static constexpr const char* AirManKey = "Advertising.AirMan";
    static constexpr float AirManLabelSeconds = 10.0f;

    using Inject = engine::di::Inject<SceneComponentSettings&, AppData::Configs::AdvertisingConfig&,
                                      BuyCrossBehavior::Pool&, EntityNotification::Pool&,
                                      engine::text::Localization&, engine::rx::MessageBus&>;
    AdvertisingManager(SceneComponentSettings& sceneComponents,
                       AppData::Configs::AdvertisingConfig& advertisingConfig,
                       BuyCrossBehavior::Pool& buyCrossPool, EntityNotification::Pool& notificationPool,
                       engine::text::Localization& localization, engine::rx::MessageBus& bus);
    ~AdvertisingManager();

    // The sum of the three channels' top levels.
    std::int32_t MaxLevel() const { return _maxLevel; }

private:
    void Apply(std::int32_t level);

    SceneComponentSettings& _sceneComponents;
    EntityNotification::Pool& _notificationPool;
    engine::text::Localization& _localization;
    std::int32_t _maxLevel = 0;
    StageExit _stageExit;
    // Last, so the watches end before what they touch.
    engine::rx::CompositeDisposable _subscriptions;
};

} // namespace App::Managers

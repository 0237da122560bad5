#pragma once

#include "engine/core/Component.h"
#include "engine/di/Inject.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/IReadOnlyReactiveProperty.h"

#include <string>

namespace AppData::Configs {
class PartsShopConfig;
class ServiceAreaConfig;
class ToolRentalConfig;
} // namespace AppData::Configs
namespace AppData::Entities {
class StatisticDataField;
}
namespace App::Missions {
class StatisticsState;
}

namespace App {

class DepartmentItemUI;
class GameState;
class StatisticItemUI;

// The statistics screen: money earned per minute, on long-term average and in total, customers and
// yard vehicles added per minute, parking, and a row for each of the three departments. It only
// reads the statistics, and follows them while hidden too.
class StatisticsUI final : public engine::core::Component {
public:
    StatisticItemUI* Customers = nullptr;
    StatisticItemUI* Income = nullptr;
    StatisticItemUI* Yard = nullptr;
    StatisticItemUI* Parking = nullptr;
    DepartmentItemUI* PartsDepartmentItem = nullptr;
    DepartmentItemUI* ToolRentalDepartmentItem = nullptr;
    DepartmentItemUI* ServiceAreaDepartmentItem = nullptr;

    using InitInject =
        engine::di::Inject<Missions::StatisticsState&, GameState&, AppData::Configs::ToolRentalConfig&,
                           AppData::Configs::PartsShopConfig&, AppData::Configs::ServiceAreaConfig&>;
    void Init(Missions::StatisticsState& statisticsState, GameState& gameState,
              AppData::Configs::ToolRentalConfig& toolRentalConfig, AppData::Configs::PartsShopConfig& partsShopConfig,
              AppData::Configs::ServiceAreaConfig& serviceAreaConfig);

    // The three lines of the income row: per minute, the long-term average over its period, the total.
    static std::string IncomeText(float perMinute, float total, int average, double periodSeconds);
    // The two lines of the parking row: added per minute, then taken out of open spots.
    static std::string ParkingText(float perMinute, float taken, float open);
    // A row's rate: the sprite and the value added per minute.
    static std::string PerMinuteText(std::string_view sprite, float perMinute);

private:
    void WireStatisticTexts(GameState& gameState);
    void WireDepartment(DepartmentItemUI* row, AppData::Entities::StatisticDataField& statistic,
                        const engine::rx::IReadOnlyReactiveProperty<std::string>& speedLabel,
                        const engine::rx::IReadOnlyReactiveProperty<float>& progress);

    GameState* _gameState = nullptr;
    AppData::Configs::ToolRentalConfig* _toolRentalConfig = nullptr;
    Missions::StatisticsState* _statisticsState = nullptr;
    AppData::Configs::PartsShopConfig* _partsShopConfig = nullptr;
    AppData::Configs::ServiceAreaConfig* _serviceAreaConfig = nullptr;
    engine::rx::CompositeDisposable _subscriptions;
};

} // namespace App

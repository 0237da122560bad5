/*
 * Ties the rows of the statistics screen to live game values. Init keeps the states and configs,
 * hands each statistic row its data for the chart, then subscribes the row texts and the three
 * department rows, after which changes in those values drive the screen. The text functions turn
 * numbers into lines led by a sprite, and the subscribers write them through SetText. Rows that
 * are null are skipped while wiring. The subscriptions collect in _subscriptions and their
 * callbacks hold this or a row as plain pointers, so they must end before those objects do.
 */
#include "game/screens/statistics/StatisticsUI.h"

#include "game/model/configs/PartsShopConfig.h"
#include "game/model/configs/ServiceAreaConfig.h"
#include "game/model/configs/ToolRentalConfig.h"
#include "game/model/progress/StatisticDataField.h"
#include "game/rules/GameState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/missions/StatisticsState.h"
#include "game/rules/partsshop/PartsShopState.h"
#include "game/rules/servicearea/ServiceAreaState.h"
#include "game/rules/toolrental/ToolRentalState.h"
#include "game/screens/statistics/DepartmentItemUI.h"
#include "game/screens/statistics/StatisticGraphUI.h"
#include "game/screens/statistics/StatisticItemUI.h"
#include "game/shared/Consts.h"

#include "engine/rx/Operators.h"
#include "engine/text/Format.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <tuple>

namespace App {

namespace {

// Tests the label here so that the callbacks can pass a row's text pointer without checking it
// themselves.
void SetText(engine::ui::Text* text, const std::string& value) {
    if (text != nullptr) {
        text->SetText(value);
    }
}

} // namespace

// Three lines, each led by the money sprite: the current rate, the long-term average with the
// period it covers, and the total. For 120 per minute, a total of 500, an average of 90 and 3600
// seconds they read 120/min, 90/1h 60m and 500 Total.
std::string StatisticsUI::IncomeText(float perMinute, float total, int average, double periodSeconds) {
    using engine::text::Format;
    const auto money = Consts::TextSprites::MONEY;
    // Hours and minutes both count the whole period: two hours read "2h 120m".
    return Format("{0} {1:N0}/min{2}", money, perMinute, "\n") +
           Format("{0} {1:N0}/{2:N0}h {3:N0}m{4}", money, average, periodSeconds / 3600.0, periodSeconds / 60.0,
                  "\n") +
           Format("{0} {1:N0} Total", money, total);
}

// The rate on the first line, taken over open spots on the second: 3, 7 and 20 read 3/min and then
// 7/20.
std::string StatisticsUI::ParkingText(float perMinute, float taken, float open) {
    using engine::text::Format;
    const auto parking = Consts::TextSprites::PARKING;
    return Format("{0} {1:N0}/min{2}", parking, perMinute, "\n") + Format("{0} {1}/{2}", parking, taken, open);
}

// Shared by the yard, customer and department rows, which differ only in the sprite. The rate is
// shown in whole units, so 12.4 reads 12/min.
std::string StatisticsUI::PerMinuteText(std::string_view sprite, float perMinute) {
    return engine::text::Format("{0} {1:N0}/min", sprite, perMinute);
}

void StatisticsUI::Init(Missions::StatisticsState& statisticsState, GameState& gameState,
                        AppData::Configs::ToolRentalConfig& toolRentalConfig,
                        AppData::Configs::PartsShopConfig& partsShopConfig,
                        AppData::Configs::ServiceAreaConfig& serviceAreaConfig) {
    // These are stored before any wiring, because WireStatisticTexts and the income callback read
    // the statistics through _statisticsState.
    _gameState = &gameState;
    _toolRentalConfig = &toolRentalConfig;
    _statisticsState = &statisticsState;
    _partsShopConfig = &partsShopConfig;
    _serviceAreaConfig = &serviceAreaConfig;

    // Income is passed as a member of the statistics state by reference, and the chart keeps its
    // address, so the state must outlive the row.
    if (Income != nullptr) {
        Income->Init(statisticsState.Income);
    }
    if (Customers != nullptr) {
        Customers->Init(statisticsState.CustomersDataField);
    }
    if (Yard != nullptr) {
        Yard->Init(statisticsState.YardDataField);
    }
    if (Parking != nullptr) {
        Parking->Init(statisticsState.ParkingDataField);
    }
    WireStatisticTexts(gameState);

    // Each department brings its own statistic, speed label and progress. The service area charts
    // processed vehicles where the others chart income, and tool rental keeps its statistic in the
    // config, not in its state.
    WireDepartment(PartsDepartmentItem, gameState.PartsShopState.PartsShopIncomeDataField(),
                   partsShopConfig.CheckoutSpeedLabel, gameState.PartsShopState.UpgradeProgress);
    WireDepartment(ServiceAreaDepartmentItem, gameState.ServiceAreaState.VehiclesProcessedDataField(),
                   serviceAreaConfig.ServiceSpeedLabel, gameState.ServiceAreaState.UpgradeProgress());
    WireDepartment(ToolRentalDepartmentItem, toolRentalConfig.IncomeDataField(), toolRentalConfig.CheckoutSpeedLabel,
                   gameState.ToolRentalState.UpgradeProgress);
}

// Subscribes the texts of the four statistic rows. Each row is tested once before subscribing, so
// the callbacks use it without testing again.
void StatisticsUI::WireStatisticTexts(GameState& gameState) {
    auto& stats = *_statisticsState;
    if (Income != nullptr) {
        // The average is read from the history of increases, which the statistic writes after its
        // change per minute: that history's own update renews the text too, so the average shown is
        // never one data point behind.
        _subscriptions.Add(
            engine::rx::CombineLatest(stats.Income.ValuePerMinute(), stats.Income.ValueTotal(),
                                      stats.Income.ValueAddedPerMinute(),
                                      [](float perMinute, float total, float) { return std::make_tuple(perMinute, total); })
                .Subscribe([this](const std::tuple<float, float>& latest) {
                    const auto [perMinute, total] = latest;
                    // The average and its period are not part of the combined values; they are
                    // asked for afresh on each update.
                    SetText(Income->StatText,
                            IncomeText(perMinute, total, _statisticsState->LongTermAverageIncome(),
                                       _statisticsState->LongTermAverageIncomePeriodSeconds()));
                }));
    }
    if (Yard != nullptr) {
        _subscriptions.Add(stats.YardDataField.ValueAddedPerMinute().Subscribe([this](float perMinute) {
            SetText(Yard->StatText, PerMinuteText(Consts::TextSprites::VEHICLE, perMinute));
        }));
    }
    if (Customers != nullptr) {
        _subscriptions.Add(stats.CustomersDataField.ValueAddedPerMinute().Subscribe([this](float perMinute) {
            SetText(Customers->StatText, PerMinuteText(Consts::TextSprites::CUSTOMER, perMinute));
        }));
    }
    if (Parking != nullptr) {
        auto& yard = gameState.JunkyardState;
        // Spots are taken and added independently of the statistic's data points, so combining all
        // three renews the text when any of them changes. The counts become floats because
        // ParkingText takes floats.
        _subscriptions.Add(
            engine::rx::CombineLatest(stats.ParkingDataField.ValueAddedPerMinute(), yard.CountTakenParkingSpots,
                                      yard.CountMaxParkingSpots,
                                      [](float perMinute, int taken, int open) {
                                          return std::make_tuple(perMinute, static_cast<float>(taken),
                                                                 static_cast<float>(open));
                                      })
                .Subscribe([this](const std::tuple<float, float, float>& latest) {
                    const auto [perMinute, taken, open] = latest;
                    SetText(Parking->StatText, ParkingText(perMinute, taken, open));
                }));
    }
}

// Links one department row to its chart, rate text, speed text and progress slider. The callbacks
// capture the row pointer itself, not the StatisticsUI member it came from.
void StatisticsUI::WireDepartment(DepartmentItemUI* row, AppData::Entities::StatisticDataField& statistic,
                                  const engine::rx::IReadOnlyReactiveProperty<std::string>& speedLabel,
                                  const engine::rx::IReadOnlyReactiveProperty<float>& progress) {
    if (row == nullptr) {
        return;
    }
    if (row->IncomeGraph != nullptr) {
        row->IncomeGraph->Init(statistic);
    }
    // The money sprite on every row, the service area's processed vehicles too.
    _subscriptions.Add(statistic.ValueAddedPerMinute().Subscribe([row](float perMinute) {
        SetText(row->Income, PerMinuteText(Consts::TextSprites::MONEY, perMinute));
    }));
    // The speed text shows whichever of the label and the progress changed last.
    _subscriptions.Add(speedLabel.Subscribe([row](const std::string& label) { SetText(row->Speed, label); }));
    // One progress value feeds two places: a share of 0.35 sets the slider to 0.35 and the speed
    // text to 35 percent.
    _subscriptions.Add(progress.Subscribe([row](float share) {
        if (row->UpgradeProgress != nullptr) {
            row->UpgradeProgress->SetValue(share);
        }
        SetText(row->Speed, engine::text::Format("{0:P0}", share));
    }));
}

} // namespace App

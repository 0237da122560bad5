/*
 * Copies the live mission and statistics states into the stage record when the stage is saved.
 * Both parts are replaced as a whole, so saving repeatedly gives the same result as saving once.
 * Data flows one way, and the live states are only read.
 */
#include "game/save/writers/MissionsRecordWriter.h"

#include "game/model/progress/Mission.h"
#include "game/records/StageSD.h"
#include "game/rules/missions/MissionsState.h"
#include "game/rules/missions/StatisticsState.h"

namespace App::Save {

namespace {

// The single route from a live statistic to its saved 32-bit number, so each total is converted by
// the same rule.
std::int32_t Total(const AppData::Entities::StatisticDataField& field) {
    return StatisticsSD::ToTotal(field.ValueTotal().Value());
}

} // namespace

StatisticsSD MissionsRecordWriter::StatisticsRecord(const Missions::StatisticsState& statistics) {
    StatisticsSD record;
    record.MoneyTotal = Total(statistics.Income);
    record.VehiclesPurchasedTotal = Total(statistics.MarketplacePurchasesField);
    record.BarnFindsAcceptedTotal = Total(statistics.BarnFindsAcceptedField);
    record.VehiclesCrushedTotal = Total(statistics.CrushedVehiclesField);
    record.ScrapRecycledTotal = Total(statistics.ScrapRecycledField);
    record.ToolsPurchasedTotal = Total(statistics.ToolsPurchasedField);
    record.ToolsRentedTotal = Total(statistics.ToolsRentedField);
    record.ToolsUsedTotal = Total(statistics.ToolsUsedField);
    record.CheckoutPartsSoldTotal = Total(statistics.PartsSoldField);
    record.PartsShopPartsSoldTotal = Total(statistics.PartsShopPartsSoldField);
    record.AllPartsSoldTotal = Total(statistics.AllPartsSoldField);
    record.PartsInStorageTotal = Total(statistics.PartsStorageField);
    record.ToolsInStorageTotal = Total(statistics.ToolsStorageField);
    record.CheckoutCustomersTotal = Total(statistics.CustomersDataField);
    return record;
}

void MissionsRecordWriter::Write(StageSD& stage) {
    stage.Statistics = StatisticsRecord(_statistics);
    // The record outlives a save, so without the clear each save would append the same names
    // again. A mission whose reward is still uncollected leaves no entry.
    stage.CollectedMissions.clear();
    for (const auto& mission : _missions.AllMissions) {
        if (mission->RewardCollected.Value()) {
            stage.CollectedMissions.push_back(mission->Name);
        }
    }
}

} // namespace App::Save

#pragma once

// The rules test stage with what the rewards need on top: a game clock whose internet time and
// running time the test sets, a daily-reward schedule and offline earnings in the project settings,
// and save files for a returning player (claimed rewards, reward dates, income).

#include "game/composition/GameConfigInstaller.h"
#include "game/composition/SaveClockRecords.h"
#include "game/composition/SaveSources.h"
#include "game/frame/time/GameClockAnchor.h"
#include "game/frame/time/GameTimeManager.h"
#include "game/frame/time/ITimeService.h"
#include "game/model/assets/RewardItemSO.h"
#include "game/records/IGameClockSaveSource.h"
#include "game/records/SaveState.h"
#include "game/rules/rewards/RewardsState.h"
#include "tests/game/rules/RulesTestStage.h"

#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace App::Rewards::Tests {

using App::Tests::RulesSceneLayout;
using App::Tests::RulesTestStage;
using engine::time::DateTime;
using engine::time::TimeSpan;

// The internet time answers at once (or fails); the running time moves only when the test says.
class TestTimeService final : public ITimeService {
public:
    engine::async::Task<DateTime> GetInternetTime(engine::async::CancellationToken) override {
        if (Offline) {
            throw std::runtime_error("no network");
        }
        co_return InternetTime;
    }
    double MinutesSinceGameLaunch() const override { return Minutes; }
    double HoursSinceGameLaunch() const override { return Minutes / 60.0; }

    DateTime InternetTime = DateTime::FromParts(2026, 3, 14, 12, 0, 0);
    double Minutes = 0.0;
    bool Offline = false;
};

struct ScheduledReward {
    const char* Name;
    AppData::RewardType Type;
    int Quantity;
};

// Day 1 to 7: what each type pays is easy to tell apart.
inline const std::vector<ScheduledReward>& Schedule() {
    using T = AppData::RewardType;
    static const std::vector<ScheduledReward> schedule{
        {"Day1", T::Money, 100},  {"Day2", T::Gem, 50},  {"Day3", T::Card, 3}, {"Day4", T::Money, 1000},
        {"Day5", T::BarnFind, 2}, {"Day6", T::Crate, 1}, {"Day7", T::Gem, 10},
    };
    return schedule;
}

// A returning player's save: the claimed count, the last daily and offline claims as hours before
// the test clock's internet time, and the saved income per hour.
struct ReturningPlayer {
    int Claimed = 3;
    double HoursSinceDailyClaim = 30.0;
    double HoursSinceOfflineClaim = 10.0;
    int IncomePerHour = 300;
    int Gems = 0;
};

class RewardsTestStage {
public:
    // No save file: the first run after installation.
    RewardsTestStage() { Configure(); }
    // A second run from `saveFile` (made with SaveFor or by an earlier stage's SaveAndRead).
    explicit RewardsTestStage(std::string saveFile)
        : Stage(RulesSceneLayout{}, std::move(saveFile)) {
        Configure();
    }

    // Builds the stage and lets the clock's fetch answer.
    void Start() {
        Stage.Container();
        Pump();
    }
    // Moves the running time on and lets the clock refresh its countdown.
    void AdvanceHours(double hours) {
        Time.Minutes += hours * 60.0;
        Pump();
    }
    void Pump() { Stage.Tasks.Update(1.0, 1.0); }

    RewardsState& Rewards() { return Stage.Get<RewardsState>(); }
    GameTimeManager& Clock() { return Stage.Get<GameTimeManager>(); }
    Save::SaveState& Save() { return Stage.Get<Save::SaveState>(); }
    // The save file of this run. The rules test stage makes its saver before a test's clock exists,
    // so the clock's dates are put into the tree first, as the stage's clock save source does.
    std::string SaveAndRead() {
        auto& perks = Save().SaveGameData().Perks;
        perks.LastDailyRewardDate = Clock().LastTimeRewarded.Value();
        perks.LastOfflineRewardDate = Clock().LastTimeRewardedOfflineEarnings.Value();
        return Stage.SaveAndRead();
    }
    // "now" as the clock and the reward rules see it.
    DateTime Now() const { return Time.InternetTime + TimeSpan::FromMinutes(Time.Minutes); }

    // A save file of a returning player, taken from a fresh stage's own save.
    static std::string SaveFor(const ReturningPlayer& player) {
        RewardsTestStage fresh;
        fresh.Start();
        auto tree = nlohmann::json::parse(fresh.Stage.SaveAndRead());
        auto& perks = tree.at("SaveVersion_1.0.0").at("Perks");
        const DateTime now = fresh.Time.InternetTime;
        perks["ClaimedDailyRewards"] = player.Claimed;
        perks["Gems"] = player.Gems;
        perks["OfflineIncomePerHour"] = player.IncomePerHour;
        perks["LastDailyRewardDate"] =
            DateText(perks["LastDailyRewardDate"], now - TimeSpan::FromHours(player.HoursSinceDailyClaim));
        perks["LastOfflineRewardDate"] = DateText(perks["LastOfflineRewardDate"],
                                                  now - TimeSpan::FromHours(player.HoursSinceOfflineClaim));
        // Installed a day before the earliest claim, as a real player's save is.
        auto& general = tree.at("SaveVersion_1.0.0").at("General");
        const double claimedHoursAgo =
            std::max({player.HoursSinceDailyClaim, player.HoursSinceOfflineClaim, 0.0});
        general["InstallDate"] =
            DateText(general["InstallDate"], now - TimeSpan::FromHours(claimedHoursAgo + 24.0));
        return tree.dump();
    }

    TestTimeService Time;
    GameConfigInstaller Settings;
    RulesTestStage Stage;

private:
    // Dates keep the save's own shape; only their ticks are replaced.
    static nlohmann::json DateText(nlohmann::json written, DateTime value) {
        if (!ReplaceTicks(written, value.Ticks())) {
            throw std::runtime_error("the save wrote a date without ticks: " + written.dump());
        }
        return written;
    }
    static bool ReplaceTicks(nlohmann::json& node, std::int64_t ticks) {
        if (!node.is_object()) {
            return false;
        }
        if (node.contains("ticks")) {
            node["ticks"] = ticks;
            return true;
        }
        for (auto& item : node.items()) {
            if (ReplaceTicks(item.value(), ticks)) {
                return true;
            }
        }
        return false;
    }

    void Configure() {
        for (const auto& entry : Schedule()) {
            auto asset = std::make_shared<AppData::RewardItemSO>();
            asset->Name = entry.Name;
            asset->ObjectName = entry.Name;
            asset->RewardType = entry.Type;
            asset->Quantity = entry.Quantity;
            asset->Day = static_cast<std::int32_t>(Settings.DailyRewards.size()) + 1;
            Settings.DailyRewards.push_back(asset);
        }
        auto offline = std::make_shared<AppData::RewardItemSO>();
        offline->Name = "OfflineEarnings";
        offline->ObjectName = "OfflineEarnings";
        offline->RewardType = AppData::RewardType::OfflineMoney;
        Settings.OfflineReward = offline;
        Settings.BigRewardMaxHours = 8;
        Stage.Extra = [this](engine::di::Container& stage) {
            // This stage's project settings carry the schedule; the clock is the frame's own, on
            // the test's time service.
            stage.Bind<GameConfigInstaller>().FromInstance(Settings);
            stage.Bind<ProjectSettings>().FromInstance(Settings);
            stage.Bind<ITimeService>().FromInstance(Time);
            stage.Bind<GameClockAnchor>().AsSingle();
            stage.Bind<IGameClockRecords>().To<SaveClockRecords>().AsSingle();
            stage.Bind<GameTimeManager>().As<engine::di::IInitializable, engine::di::IDisposable>().AsEager();
            stage.Bind<Save::IGameClockSaveSource>().To<GameClockSaveSource>().AsSingle();
        };
    }
};

} // namespace App::Rewards::Tests

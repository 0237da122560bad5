/*
 * Follows game events from reactive streams through the analytics service and manager to a sink,
 * and checks what is finally written. The fixture wires the streams to a real file sink in a
 * temporary folder, so a test pushes a value into a stream and reads the resulting JSON lines
 * back. The chain reacts synchronously, which lets the file be checked straight after the push.
 * Separate tests cover rounding, missing rewards, file rotation and an SDK that keeps the values
 * it receives.
 */
#include "ServicesTestSupport.h"
#include "game/model/assets/StageSO.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/analytics/JsonLinesAnalyticsSink.h"
#include "game/shared/FeatureLogger.h"

#include "engine/io/Log.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"
#include "engine/time/FakeClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace App::Services;
using Json = nlohmann::ordered_json;

AppData::StageSO StageNumbered(int number) {
    AppData::StageSO stage;
    stage.StageNumber = number;
    stage.Name = "Stage";
    return stage;
}

// The states' streams as the composition hands them over, with a real sink writing to a temporary
// data folder.
class AnalyticsTest : public testing::Test {
protected:
    // Reads the whole file again on each call, so the result includes the events of earlier steps
    // in the same test. A line that is not valid JSON makes the parse throw and fails the test.
    std::vector<Json> Lines() const {
        std::vector<Json> lines;
        std::istringstream in(folder.Read(JsonLinesAnalyticsSink::FileName));
        for (std::string line; std::getline(in, line);)
            lines.push_back(Json::parse(line));
        return lines;
    }
    // The JSON type used here keeps keys in insertion order, where the library's default type
    // would sort them. That is what makes a check on key order possible.
    std::vector<std::string> Keys(const Json& object) const {
        std::vector<std::string> keys;
        for (const auto& item : object.items())
            keys.push_back(item.key());
        return keys;
    }

    services_test::TempDataFolder folder;
    engine::io::ScopedLogCapture capture;
    Quillaret::Common::FeatureLogger logger{"AnalyticsManager",
                                            Quillaret::Common::FeatureLoggingLevel::Trace};
    // The clock stands still, so the expected timestamp can be written as fixed text.
    engine::time::FakeClock clock{engine::time::DateTime::FromParts(2026, 3, 4, 5, 6, 7)};

    engine::rx::ReactiveProperty<std::int32_t> missionsCompleted{0};
    engine::rx::Subject<MissionView> missionComplete;
    // Chosen to sit halfway between two integers: it is reported as 2 because halves go to the
    // even neighbour. The event cases below therefore expect hours_played to be 2.
    engine::rx::ReactiveProperty<double> totalHours{2.5};
    engine::rx::ReactiveProperty<double> sessionMinutes{0.0};
    AppData::StageSO stage = StageNumbered(2);
    engine::rx::ReactiveProperty<std::int32_t> stars{2};
    engine::rx::Subject<UpgradeView> upgradePurchased;
    engine::rx::Subject<CardView> cardPurchased;
    engine::rx::Subject<MissionView> missionCollected;
    engine::rx::Subject<BarnFindView> barnFindAccepted;
    engine::rx::Subject<std::optional<DailyRewardView>> dailyRewardClaimed;
    engine::rx::Subject<std::optional<OfflineRewardView>> offlineRewardClaimed;
    // The sources are assembled from the streams above and then passed to the service, so streams,
    // sources, sink, service and manager have to stay in this order.
    AnalyticsSources sources{missionsCompleted,
                             missionComplete,
                             totalHours,
                             sessionMinutes,
                             stage,
                             stars,
                             upgradePurchased,
                             cardPurchased,
                             missionCollected,
                             barnFindAccepted,
                             dailyRewardClaimed,
                             offlineRewardClaimed};

    JsonLinesAnalyticsSink sink{logger, folder.Folder, clock};
    AnalyticsService service{logger, sources, sink};
    AnalyticsManager manager{logger, service};
};

TEST_F(AnalyticsTest, EachEventIsOneJsonLineWithItsKeysInOrder) {
    struct Case {
        std::string Name;
        std::function<void()> Fire;
        Json Values;
    };
    // The expected numbers show the conversions. The vehicle value 1499.6 becomes 1500 and then
    // 2000. The daily quantity is 50 + 100 = 150: the bundle entry whose last field is true is
    // left out, and the multiplier of 2 is reported but not applied. Offline hours of 2.5 and 3.5
    // become 2 and 4.
    const std::vector<Case> cases = {
        {"MissionCollected",
         [this] {
             missionCollected.OnNext({"TurboBrix", true});
         },
         Json::parse(R"({"stage_id":2,"hours_played":2,"mission_id":"TurboBrix","reward_video":true})")},
        {"StageProgress", [this] { stars.Set(3); },
         Json::parse(R"({"stage_id":2,"hours_played":2,"stage_stars":3})")},
        {"UpgradePurchased",
         [this] {
             upgradePurchased.OnNext({"TowTruck1", 4});
         },
         Json::parse(R"({"stage_id":2,"hours_played":2,"upgrade_id":"TowTruck1","upgrade_level":4})")},
        {"CardPurchased",
         [this] {
             cardPurchased.OnNext({"Octopus", 2});
         },
         Json::parse(R"({"stage_id":2,"hours_played":2,"card_id":"Octopus","card_number_owned":2})")},
        {"BarnFindAccepted",
         [this] {
             barnFindAccepted.OnNext({"Pickup", 1499.6f, false});
         },
         Json::parse(
             R"({"stage_id":2,"hours_played":2,"vehicle_id":"Pickup","vehicle_value":2000,"reward_video":false})")},
        {"DailyRewardClaimed",
         [this] {
             dailyRewardClaimed.OnNext(
                 DailyRewardView{RewardView{3, 50, 2, false},
                                 std::vector<RewardView>{{3, 100, 1, false}, {3, 500, 1, true}}});
         },
         Json::parse(R"({"stage_id":2,"hours_played":2,"day":3,"multiplier":2,"quantity":150})")},
        {"OfflineRewardClaimed",
         [this] {
             offlineRewardClaimed.OnNext(OfflineRewardView{2.5f, 3.5f, 2, 900});
         },
         Json::parse(
             R"({"stage_id":2,"hours_played":2,"big_hours":2,"small_hours":4,"multiplier":2,"quantity":900})")},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].Name);
        cases[i].Fire();
        const auto lines = Lines();
        // All cases write to one file, so the line count also catches an event that is sent twice
        // or triggers a second one.
        ASSERT_EQ(lines.size(), i + 1);
        const Json& line = lines.back();
        EXPECT_EQ(Keys(line), (std::vector<std::string>{"seq", "time_utc", "name", "values"}));
        // Sequence numbers start at 1 and rise by one per line, whatever the event's name.
        EXPECT_EQ(line["seq"], i + 1);
        EXPECT_EQ(line["time_utc"], "2026-03-04T05:06:07.0000000Z");
        EXPECT_EQ(line["name"], cases[i].Name);
        EXPECT_EQ(Keys(line["values"]), Keys(cases[i].Values));
        EXPECT_EQ(line["values"], cases[i].Values);
    }
    EXPECT_TRUE(capture.Lines().empty()) << "the analytics pair writes no log line";
}

TEST_F(AnalyticsTest, TheStarCountAtStartIsNotReportedOnlyItsChanges) {
    // The property already holds 2 when the service subscribes; the missing file proves that this
    // starting value was not sent.
    EXPECT_FALSE(folder.Exists(JsonLinesAnalyticsSink::FileName));
    stars.Set(3);
    // Setting the same value again is no change, so it must not add a second line.
    stars.Set(3);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["values"]["stage_stars"], 3);
}

TEST_F(AnalyticsTest, HoursPlayedAreRoundedToThousandthsThenToEven) {
    struct Case {
        double Hours;
        // The first stage keeps three decimals, so 2.4996 is tracked as 2.5. The second makes an
        // integer of that, with halves going to the even side: 2.5 gives 2, 3.5 gives 4.
        float Tracked;
        int Sent;
    };
    const Case cases[] = {
        {2.5, 2.5f, 2}, {3.5, 3.5f, 4}, {2.4996, 2.5f, 2}, {2.0004, 2.0f, 2}, {7.6, 7.6f, 8}};
    for (const auto& c : cases) {
        totalHours.Set(c.Hours);
        EXPECT_FLOAT_EQ(service.TimePlayedTotalHoursRx().Value(), c.Tracked) << c.Hours;
        EXPECT_EQ(manager.TimePlayedTotalHours(), c.Sent) << c.Hours;
    }
    sessionMinutes.Set(12.5);
    // Session minutes follow the same half-to-even rule: 12.5 becomes 12, not 13.
    EXPECT_EQ(service.TimeSessionMinutesRx().Value(), 12);
    EXPECT_EQ(service.StageId(), 2);
}

TEST_F(AnalyticsTest, DailyRewardQuantityAndMissingRewards) {
    dailyRewardClaimed.OnNext(std::nullopt);
    // A claim can exist without a main reward; it is treated like no claim at all, even though the
    // bundle is present.
    dailyRewardClaimed.OnNext(DailyRewardView{std::nullopt, std::vector<RewardView>{}});
    offlineRewardClaimed.OnNext(std::nullopt);
    EXPECT_FALSE(folder.Exists(JsonLinesAnalyticsSink::FileName)) << "nothing to report without a reward";

    dailyRewardClaimed.OnNext(DailyRewardView{RewardView{1, 50, 1, false}, std::nullopt});
    dailyRewardClaimed.OnNext(DailyRewardView{RewardView{2, 50, 1, false}, std::vector<RewardView>{}});
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    // Without a bundle the quantity is null and does not fall back to the reward's own 50. Only a
    // bundle that is present, even an empty one, gives a number.
    EXPECT_TRUE(lines[0]["values"]["quantity"].is_null()) << "no bundle at all";
    EXPECT_EQ(lines[1]["values"]["quantity"], 50) << "an empty bundle adds nothing";
}

TEST_F(AnalyticsTest, TwoPurchasesOfOneUpgradeAreTwoEvents) {
    upgradePurchased.OnNext({"Crusher", 1});
    upgradePurchased.OnNext({"Crusher", 2});
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["values"]["upgrade_level"], 1);
    EXPECT_EQ(lines[1]["values"]["upgrade_level"], 2);
}

// An SDK that keeps what it is given, as a batching one would.
class KeepingSdk final : public IAnalyticsSdk {
public:
    void CustomEvent(std::string_view, AnalyticsValues values) override { Kept.push_back(std::move(values)); }
    std::vector<AnalyticsValues> Kept;
};

TEST_F(AnalyticsTest, AnEventKeptByTheSdkIsNotChangedByTheNextOne) {
    KeepingSdk keeping;
    AnalyticsService keptService{logger, sources, keeping};
    AnalyticsManager keptManager{logger, keptService};
    // The fixture's own manager hears these events too and writes them to the file; the checks
    // look only at what the second chain kept.
    upgradePurchased.OnNext({"Crusher", 1});
    upgradePurchased.OnNext({"Forklift", 4});
    ASSERT_EQ(keeping.Kept.size(), 2u);
    // Values are read by position: stage_id and hours_played come first, so index 2 is the upgrade
    // id and index 3 its level. If the manager reused one shared buffer, the first entry would now
    // show Forklift.
    EXPECT_EQ(std::get<std::string>(keeping.Kept[0][2].Value), "Crusher");
    EXPECT_EQ(std::get<std::int32_t>(keeping.Kept[0][3].Value), 1);
    EXPECT_EQ(std::get<std::string>(keeping.Kept[1][2].Value), "Forklift");
}

TEST_F(AnalyticsTest, AFullFileIsMovedAsideBeforeTheNextLine) {
    // A limit of 100 is less than a single line here, since the note alone has 80 characters. The
    // first line is still written to the empty file; the second finds the file full and causes the
    // move.
    JsonLinesAnalyticsSink small(logger, folder.Folder, clock, 100);
    const AnalyticsValues values{{"stage_id", std::int32_t{1}}, {"note", std::string(80, 'x')}};
    small.CustomEvent("First", values);
    small.CustomEvent("Second", values);
    const auto current = Lines();
    ASSERT_EQ(current.size(), 1u);
    EXPECT_EQ(current[0]["name"], "Second");
    EXPECT_NE(folder.Read(JsonLinesAnalyticsSink::RotatedFileName).find("\"First\""), std::string::npos);
}

TEST(AnalyticsRounding, RoundsToTheNearestMultiple) {
    struct Case {
        float Value;
        int N;
        int Expected;
    };
    // Rounding has two steps: to an integer with halves to even, then to a multiple of N with
    // halves away from zero. So 1499.6 becomes 1500 and then 2000, while 1499.4 becomes 1499 and
    // then 1000. With N of 0 or 1 the second step changes nothing: 3.5 gives 4. A float near
    // 2.147e9 can only move in steps of 128, and rounding to thousands removes that error.
    const Case cases[] = {
        {12499.0f, 1000, 12000},
        {12500.0f, 1000, 13000},
        {1499.6f, 1000, 2000},
        {1499.4f, 1000, 1000},
        {-1600.0f, 1000, -2000},
        {-1400.0f, 1000, -1000},
        {0.0f, 1000, 0},
        {2.5f, 1, 2},
        {3.5f, 0, 4},
        {6.0f, 5, 5},
        {7.0f, 5, 10},
        {2.147e9f, 1000, 2147000000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnalyticsManager::RoundToNearest(c.Value, c.N), c.Expected) << c.Value << " to " << c.N;
    }
    // The nearest thousand would be 2147484000, which does not fit in an int, so the result stops
    // at the largest value.
    EXPECT_EQ(AnalyticsManager::RoundToNearest(2147483600, 1000), 2147483647) << "saturates";
    // The same limit applies at the lower end. The minimum is written as a subtraction because
    // 2147483648 is too large for an int literal.
    EXPECT_EQ(AnalyticsManager::Round(-2147483647 - 1, 1000), -2147483647 - 1);
}

} // namespace

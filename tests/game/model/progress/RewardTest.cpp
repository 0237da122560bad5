/*
 * Checks rewards built from assets, including bundles, barn finds and daily rewards, and the money
 * earned while the player was away. Claimed days, offline time and saved income are inputs read
 * when a reward is created, so the helpers set them before calling a factory. The fixture joins
 * the model context with a game time manager on its own test clock and a vehicle factory that
 * records requests instead of building anything. Offline pay is tested both through its factory
 * and directly through Compute(), which needs no context.
 */
#include "game/model/progress/Reward.h"

#include "game/frame/time/FakeTimeService.h"
#include "game/frame/time/GameClockAnchor.h"
#include "game/frame/time/GameTimeManager.h"
#include "game/model/assets/RewardItemSO.h"
#include "game/model/assets/StageJunkVehicleGroupSO.h"
#include "game/model/progress/DailyReward.h"
#include "game/model/progress/OfflineEarningsReward.h"
#include "game/model/vehicles/ITrafficSpawnPoints.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "tests/game/frame/time/ClockTestSupport.h"
#include "tests/game/model/progress/ModelTestContext.h"

#include "engine/async/Scheduler.h"
#include "engine/random/ScriptedRandom.h"
#include "engine/rx/MessageBus.h"

#include <gtest/gtest.h>

#include <limits>

namespace AppData::Entities::Tests {
namespace {

// Object name and display name differ from the plain name "Reward" so that a test can tell which
// one was copied. Bundle items are assets of the same kind and may hold bundles themselves.
std::shared_ptr<RewardItemSO> MakeRewardAsset(std::string objectName, RewardType type, std::int32_t day,
                                              std::int32_t quantity,
                                              std::vector<std::shared_ptr<RewardItemSO>> bundle = {}) {
    auto asset = std::make_shared<RewardItemSO>();
    asset->ObjectName = std::move(objectName);
    asset->Name = "Reward";
    asset->DisplayName = "Day reward";
    asset->RewardType = type;
    asset->Day = day;
    asset->Quantity = quantity;
    asset->TargetItemType = App::GameUserInterfaceType::DailyRewards;
    asset->Icon = "Sprites/Gem";
    asset->Bundle = std::move(bundle);
    return asset;
}

// Counts the barn-find vehicles asked for; the vehicles themselves are built and tested elsewhere,
// so each request is refused as a stage without barn-find blueprints would refuse it.
class CountingBarnFinds final : public Reward::BarnFindFactory {
public:
    // Bases are built before members, so the base constructor may keep references to the group,
    // spawn points and random source but must not read them yet.
    CountingBarnFinds(engine::di::Container& container, Quillaret::Common::IFeatureLogger& logger)
        : Reward::BarnFindFactory(container, _group, _spawnPoints, logger, _random) {}
    // Stores the pointer exactly as passed, null included, so a test can check both how many
    // vehicles were asked for and whether a saved record came with the request.
    std::shared_ptr<BarnFindJunkVehicle> Create(const App::Save::JunkVehicleSD* record) override {
        Requests.push_back(record);
        return nullptr;
    }
    std::vector<const App::Save::JunkVehicleSD*> Requests;

private:
    struct NoSpawnPoints final : ITrafficSpawnPoints {
        const std::vector<glm::vec3>& SpawnPoints() const override { return Points; }
        std::vector<glm::vec3> Points;
    };
    StageJunkVehicleGroupSO _group;
    NoSpawnPoints _spawnPoints;
    engine::random::ScriptedRandom _random;
};

// The model context is declared first and so outlives the clock, settings and factories that are
// bound into its container.
class RewardTest : public ::testing::Test {
protected:
    RewardTest()
        : _timeService(_clock.Device, _clock.Frames)
        , _gameTime(_context.Logger, _timeService, _records, _anchor, _clock.Device, _clock.Scheduler, _bus) {
        auto offlineAsset = MakeRewardAsset("OfflineReward", RewardType::OfflineMoney, 0, 0);
        // The plain name is changed while the object name stays "OfflineReward", because offline
        // earnings take their name from the former and ordinary rewards from the latter.
        offlineAsset->Name = "Offline Earnings";
        offlineAsset->DisplayName = "While you were away";
        _settings.OfflineReward = offlineAsset;
        // At most 8 hours earn the big rate and at most 48 hours are paid at all; the expected
        // amounts below depend on both.
        _settings.BigRewardMaxHours = 8;
        _settings.MaxHours = 48;
        auto& c = _context.Unstarted();
        c.Bind<Reward::Factory>().AsSingle();
        c.Bind<DailyReward::Factory>().AsSingle();
        c.Bind<OfflineEarningsReward::Factory>().AsSingle();
        c.Bind<OfflineEarningsSettings>().FromInstance(_settings);
        c.Bind<App::GameTimeManager>().FromInstance(_gameTime);
        c.Bind<Reward::BarnFindFactory>().FromInstance(_barnFinds);
    }

    // Claimed state and barn-find requests are settled during this call, so anything they depend
    // on must be set up beforehand.
    std::unique_ptr<Reward> Make(std::shared_ptr<RewardItemSO> asset) {
        return _context.Resolve<Reward::Factory>().Create(
            std::shared_ptr<const RewardItemSO>(std::move(asset)));
    }
    // Both inputs are written before Create(), since the amounts are worked out as the reward is
    // made. A later change to the offline time needs a new reward, which is why each call makes
    // one.
    std::unique_ptr<OfflineEarningsReward> Offline(double hours, std::int32_t savedIncome) {
        _gameTime.TimeOffline.Set(engine::time::TimeSpan::FromHours(hours));
        _context.Save->SaveGameData().Perks.OfflineIncomePerHour = savedIncome;
        return _context.Resolve<OfflineEarningsReward::Factory>().Create();
    }
    // Affects only rewards made afterwards; the tests set it before Make().
    void ClaimedDays(std::int32_t days) { _context.Save->SaveGameData().Perks.ClaimedDailyRewards = days; }

    ModelTestContext _context;

private:
    // Declared above the time service and time manager because both are constructed from it.
    App::testing::FrameDriver _clock{engine::time::DateTime::FromParts(2026, 3, 1)};
    App::testing::MemoryClockRecords _records;
    App::GameClockAnchor _anchor;
    engine::rx::MessageBus _bus;
    App::FakeTimeService _timeService;
    App::GameTimeManager _gameTime;
    OfflineEarningsSettings _settings;

protected:
    // This initialiser runs before the constructor body and is the first to call Unstarted(), so
    // it creates the container to which the body then adds bindings.
    CountingBarnFinds _barnFinds{_context.Unstarted(), _context.Logger};
};

TEST_F(RewardTest, CopiesTheAssetAndNamesItAfterTheAssetObject) {
    auto reward = Make(MakeRewardAsset("Day3Gems", RewardType::Gem, 3, 25));
    EXPECT_EQ(reward->Name, "Day3Gems");
    EXPECT_EQ(reward->DisplayName, "Day reward");
    EXPECT_EQ(reward->Day, 3);
    EXPECT_EQ(reward->Quantity, 25);
    // A new reward has multiplier 0, meaning none applied yet; the quantity is still the asset's
    // 25.
    EXPECT_EQ(reward->Multiplier, 0);
    EXPECT_EQ(reward->RewardType, RewardType::Gem);
    EXPECT_EQ(reward->TargetItemType, App::GameUserInterfaceType::DailyRewards);
    EXPECT_EQ(reward->Icon, "Sprites/Gem");
    EXPECT_EQ(reward->IconColor, engine::math::Color::White());
    EXPECT_TRUE(reward->Bundle().empty());
}

TEST_F(RewardTest, StartsClaimedUpToTheSavedClaimedDays) {
    struct Case {
        std::int32_t Day;
        std::int32_t Claimed;
        bool StartsClaimed;
    };
    // A reward starts claimed when its day is not above the saved count: day 3 is open at 2 and
    // claimed at 3 or 5. Day 0 therefore starts claimed even when nothing has been collected.
    for (const Case& c : {Case{3, 2, false}, Case{3, 3, true}, Case{3, 5, true}, Case{0, 0, true}}) {
        ClaimedDays(c.Claimed);
        auto reward = Make(MakeRewardAsset("Day", RewardType::Money, c.Day, 100));
        EXPECT_EQ(reward->Claimed.Value(), c.StartsClaimed) << "day " << c.Day << ", claimed " << c.Claimed;
    }
}

TEST_F(RewardTest, BuildsTheBundleInOrderAndMultipliesOnlyItsDirectItems) {
    // An item nested two levels down, there to show how deep the multiplier reaches.
    auto inner = MakeRewardAsset("Inner", RewardType::Gem, 0, 3);
    auto gems = MakeRewardAsset("BundleGems", RewardType::Gem, 0, 5, {inner});
    auto card = MakeRewardAsset("BundleCard", RewardType::Card, 0, 1);
    auto reward = Make(MakeRewardAsset("Day7", RewardType::Money, 7, 100, {gems, card}));

    ASSERT_EQ(reward->Bundle().size(), 2u);
    EXPECT_EQ(reward->Bundle()[0]->Name, "BundleGems");
    EXPECT_EQ(reward->Bundle()[1]->Name, "BundleCard");
    ASSERT_EQ(reward->Bundle()[0]->Bundle().size(), 1u);
    EXPECT_TRUE(reward->Bundle()[0]->Claimed.Value()); // day 0

    // Doubling turns 100 into 200, the gems from 5 into 10 and the card from 1 into 2. The inner
    // item stays at 3, because the call does not pass on into a bundle item's own bundle.
    reward->ApplyMultiplier(2);
    EXPECT_EQ(reward->Multiplier, 2);
    EXPECT_EQ(reward->Quantity, 200);
    EXPECT_EQ(reward->Bundle()[0]->Quantity, 10);
    EXPECT_EQ(reward->Bundle()[1]->Quantity, 2);
    EXPECT_EQ(reward->Bundle()[0]->Bundle()[0]->Quantity, 3);
}

TEST_F(RewardTest, ABarnFindRewardAsksForItsVehiclesWhenItIsMade) {
    ClaimedDays(10); // claimed already: the vehicles are made all the same
    auto barnFind = Make(MakeRewardAsset("Day2BarnFind", RewardType::BarnFind, 2, 2));
    EXPECT_TRUE(barnFind->Claimed.Value());
    // Quantity 2 means two requests, each with a null record because no saved vehicle is being
    // restored.
    EXPECT_EQ(_barnFinds.Requests, (std::vector<const App::Save::JunkVehicleSD*>{nullptr, nullptr}));
    EXPECT_TRUE(barnFind->Vehicles().empty()); // both refused, none left as a null entry

    // Cleared so that the next check sees only what the money reward asks for; its quantity of 2
    // must not be taken as a number of vehicles.
    _barnFinds.Requests.clear();
    auto money = Make(MakeRewardAsset("Day1", RewardType::Money, 1, 2));
    EXPECT_TRUE(_barnFinds.Requests.empty());
    EXPECT_TRUE(money->Vehicles().empty());
}

TEST_F(RewardTest, DailyRewardWrapsItsReward) {
    // The unique pointer becomes a shared one so that the test can compare it with the reward the
    // daily entry holds.
    std::shared_ptr<Reward> reward = Make(MakeRewardAsset("Day1", RewardType::Money, 1, 100));
    auto daily = _context.Resolve<DailyReward::Factory>().Create(reward);
    EXPECT_EQ(daily->RewardItem, reward);
}

// One row of offline input with its expected split into big and small pay; Quantity is the sum of
// the two.
struct OfflineCase {
    double Hours;
    std::int32_t SavedIncome;
    float BigRewardHours;
    float BigReward;
    float SmallReward;
    std::int32_t Quantity;
};

TEST_F(RewardTest, OfflineEarningsPayTheCappedBigRateAndTheSmallRateForEveryHour) {
    // The big rate is the saved income held between 1000 and 5000 an hour, paid for up to 8 hours;
    // the small rate is 100 an hour for the whole time. Ten hours at 300 give 8 x 1000 + 10 x 100
    // = 9000, and 2.5 hours at 2000 give 5000 + 250 = 5250.
    const OfflineCase cases[] = {
        {10.0, 300, 8.0f, 8000.0f, 1000.0f, 9000},    // rate raised to the minimum
        {10.0, 7000, 8.0f, 40000.0f, 1000.0f, 41000}, // rate lowered to the maximum
        {2.5, 2000, 2.5f, 5000.0f, 250.0f, 5250},
        {0.0, 3000, 0.0f, 0.0f, 0.0f, 0},
        // A clock that went back pays nothing instead of a negative amount.
        {-5.0, 3000, 0.0f, 0.0f, 0.0f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Hours << " h at " << c.SavedIncome);
        auto offline = Offline(c.Hours, c.SavedIncome);
        EXPECT_FLOAT_EQ(offline->BigRewardHours, c.BigRewardHours);
        EXPECT_FLOAT_EQ(offline->BigReward, c.BigReward);
        EXPECT_FLOAT_EQ(offline->SmallReward, c.SmallReward);
        EXPECT_EQ(offline->Quantity, c.Quantity);
        EXPECT_GE(offline->SmallRewardHours, 0.0f);
    }
}

TEST_F(RewardTest, OfflineQuantityRoundsHalfToEvenAndSaturates) {
    // 0.125 h is 12.5 money at the small rate; 0.375 h is 37.5.
    EXPECT_EQ(OfflineEarningsReward::Compute(0.125, 0.0f, 0).Quantity, 12);
    // With no hours at the big rate only the small one counts, so 37.5 goes to the even 38 while
    // 12.5 above went to 12.
    EXPECT_EQ(OfflineEarningsReward::Compute(0.375, 0.0f, 0).Quantity, 38);
    // The small rate alone comes to 100 thousand million here, far beyond 32 bits, so the result
    // stops at the largest value instead of wrapping. No 48-hour bound is passed, or the sum would
    // stay small.
    EXPECT_EQ(OfflineEarningsReward::Compute(1.0e9, 5000.0f, 8).Quantity,
              std::numeric_limits<std::int32_t>::max());
}

// However far the clock says the player was away, no more than the most offline hours are paid.
TEST_F(RewardTest, OfflineHoursArePaidUpToTheirBound) {
    const double tenYears = 24.0 * 3652.0;
    // 48 hours is exactly the bound: 8 x 1000 at the raised minimum rate plus 48 x 100.
    const std::int32_t bounded = Offline(48.0, 300)->Quantity;
    EXPECT_EQ(bounded, 8000 + 4800);
    // From just past the bound to two thousand years, the pay has to stay the same.
    for (const double hours : {48.5, tenYears, 2000.0 * 365.0 * 24.0}) {
        SCOPED_TRACE(hours);
        const auto offline = Offline(hours, 300);
        EXPECT_EQ(offline->Quantity, bounded);
        EXPECT_FLOAT_EQ(offline->SmallRewardHours, 48.0f);
    }
    // One hour short pays 8000 + 4700 = 12700 against 12800, so the bound does not cut in early.
    EXPECT_LT(Offline(47.0, 300)->Quantity, bounded);
    EXPECT_EQ(OfflineEarningsReward::Compute(tenYears, 5000.0f, 8, 48).Quantity,
              OfflineEarningsReward::Compute(48.0, 5000.0f, 8, 48).Quantity);
}

TEST_F(RewardTest, OfflineEarningsMakeAnUnclaimedRewardOfTheirOwn) {
    // With 30 days claimed, an ordinary day 0 reward would start claimed. The offline one must
    // still be open, or the player could not collect it.
    ClaimedDays(30);
    auto offline = Offline(10.0, 300);
    EXPECT_EQ(offline->Name, "Offline Earnings");
    EXPECT_EQ(offline->RewardType, RewardType::OfflineMoney);
    EXPECT_EQ(offline->TimeOffline, engine::time::TimeSpan::FromHours(10.0));
    ASSERT_NE(offline->Reward, nullptr);
    const Reward& reward = *offline->Reward;
    EXPECT_EQ(reward.Name, "Offline Earnings");
    EXPECT_EQ(reward.DisplayName, "While you were away");
    EXPECT_EQ(reward.Day, 0);
    // The computed 8000 + 1000 takes the place of the asset's quantity of 0.
    EXPECT_EQ(reward.Quantity, 9000);
    EXPECT_EQ(reward.RewardType, RewardType::OfflineMoney);
    EXPECT_FALSE(reward.Claimed.Value());
    EXPECT_TRUE(reward.Bundle().empty());
}

} // namespace
} // namespace AppData::Entities::Tests

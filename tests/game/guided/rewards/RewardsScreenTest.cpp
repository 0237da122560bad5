// The daily and offline reward screens on the shipped game, against the game clock: a reward falls
// due a day after the last one, the panel opens by itself, and a claim pays once.

#include "game/frame/time/GameTimeManager.h"
#include "game/guided/rewards/UIDailyRewardButton.h"
#include "game/guided/rewards/UIDailyRewardsPanel.h"
#include "game/guided/rewards/UIDayRewardItem.h"
#include "game/guided/missions/UIRewardClaimedItem.h"
#include "game/guided/missions/UIRewardClaimedPanel.h"
#include "game/model/progress/Reward.h"
#include "game/rules/StageState.h"
#include "game/rules/rewards/RewardsState.h"
#include "game/shared/Consts.h"
#include "tests/game/scenario/HeadlessGame.h"
#include "tests/game/scenario/UiDriver.h"

#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/io/FakeHttpTransport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace App::scenario {
namespace {

using engine::time::DateTime;
using engine::time::TimeSpan;
using ::testing::HasSubstr;

constexpr const char* Button = "RootCanvas/DailyRewardButton";
constexpr const char* Panel = "RootCanvas/PanelContainer/DailyRewardsUI";
constexpr const char* Claim = "RootCanvas/PanelContainer/DailyRewardsUI/Body/Footer/ClaimButton";
constexpr const char* ClaimDouble = "RootCanvas/PanelContainer/DailyRewardsUI/Body/Footer/ClaimDoubleButton";

// The save stores a moment as an object with a tick count, so dates built here must have that
// shape.
nlohmann::json Date(DateTime moment) {
    return {{"ticks", moment.Ticks()}};
}

// What a test varies in the save. Tests fill it with designated initialisers, which must name the
// fields in the order declared here.
struct Clocks {
    // Since the last daily reward and the last offline earnings, counted back from the server's time.
    TimeSpan SinceDaily;
    TimeSpan SinceOffline;
    // The reward due is for the day after these: 2 claimed days make day 3 due, 6 make day 7 due.
    std::int32_t ClaimedDays = 0;
    // The last launch the save remembers; after the server's time when the clock went back.
    std::optional<DateTime> LastLaunched;
};

// The late-game stage, with the reward dates and an offline income of 300 an hour.
nlohmann::json SaveWith(const Clocks& clocks) {
    auto file = nlohmann::json::parse(
        ::tests::support::ReadAll(std::filesystem::path(std::getenv("JUNKYARD_SOURCE_DIR")) /
                                  "tests/fixtures/headless/late-game.json"));
    // Drops the fixture's single outer key, leaving the tree that WriteSave takes; the edits below
    // work on this copy.
    nlohmann::json tree = file.begin().value();
    auto& perks = tree["Perks"];
    perks["OfflineIncomePerHour"] = 300;
    perks["ClaimedDailyRewards"] = clocks.ClaimedDays;
    // Both dates are set back from ServerNow and not from the machine's clock, so the outcome does
    // not depend on the day the test runs.
    perks["LastDailyRewardDate"] = Date(ServerNow - clocks.SinceDaily);
    perks["LastOfflineRewardDate"] = Date(ServerNow - clocks.SinceOffline);
    // Without a value the fixture's own launch date stays in the save.
    if (clocks.LastLaunched) {
        tree["General"]["LastLaunchedDate"] = Date(*clocks.LastLaunched);
    }
    return tree;
}

// Each test starts by calling Play with its own clocks, since the state of the screen depends on
// how long the player has been away. Claims are made by tapping the buttons, and by calling the
// panel directly where the test must get past buttons that no longer respond.
class RewardsScreenTest : public ScenarioTest {
protected:
    // The default transport answers with the server's time. A test that passes a bare
    // FakeHttpTransport plays without that answer.
    void Play(const Clocks& clocks, std::unique_ptr<engine::io::FakeHttpTransport> transport = ServerAnswering()) {
        _content = ShippedContent();
        WriteSave(SaveWith(clocks));
        game = &Start(std::move(transport));
        driver = std::make_unique<UiDriver>(*game);
        // The clock's answer, the panel's slide and the claim section's fade.
        game->RunSeconds(4.0);
    }

    float Money() { return game->StageContext()->Resolve<StageState>().Money.Value(); }
    std::int32_t Gems() { return game->StageContext()->Resolve<Rewards::RewardsState>().Gems.Value(); }
    // Opens nothing itself: it returns the panel that the button currently has open. Null means
    // that the panel is closed or that the button was not found.
    UIDailyRewardsPanel* OpenPanel() {
        auto* button = driver->Get<UIDailyRewardButton>(Button);
        return button != nullptr ? button->OpenPanel() : nullptr;
    }
    // A missing text gives a marker with its path, so a failed comparison names the object instead
    // of crashing on null.
    std::string Text(const std::string& path) {
        auto* text = driver->Get<engine::ui::Text>(path);
        return text != nullptr ? text->GetText() : "(missing " + path + ")";
    }

    HeadlessGame* game = nullptr;
    std::unique_ptr<UiDriver> driver;
};

TEST_F(RewardsScreenTest, ADayLaterTheDueRewardOpensByItselfAndIsPaidOnce) {
    // 25 hours is just over a day, so a reward is due, and two claimed days make it the third.
    Play({.SinceDaily = TimeSpan::FromHours(25.0), .SinceOffline = TimeSpan::Zero(), .ClaimedDays = 2});

    ASSERT_TRUE(driver->Find(Button)->ActiveSelf());
    UIDailyRewardsPanel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr) << "a reward waiting opens the panel";
    EXPECT_TRUE(panel->IsShown());
    EXPECT_TRUE(panel->HasDailyReward());
    EXPECT_FALSE(panel->HasOfflineReward()) << "nothing was earned in no time away";

    // The calendar: two days claimed, the third due today, the seventh singled out.
    std::vector<UIDayRewardItem*> tiles;
    // The tiles are taken in child order, so tiles[0] is day 1 and tiles[6] is day 7.
    for (auto* child : driver->Find(std::string(Panel) + "/Body/Days")->GetTransform().Children()) {
        tiles.push_back(child->Object().GetComponent<UIDayRewardItem>());
    }
    // Must hold before the fixed indexes below are used.
    ASSERT_EQ(tiles.size(), 7u);
    const auto caption = [](UIDayRewardItem* tile) { return tile->Day->GetText(); };
    const auto colour = [](UIDayRewardItem* tile) { return tile->DayBackground->Color(); };
    EXPECT_TRUE(tiles[0]->Claimed->ActiveSelf());
    EXPECT_TRUE(tiles[1]->Claimed->ActiveSelf());
    EXPECT_FALSE(tiles[2]->Claimed->ActiveSelf());
    EXPECT_EQ(caption(tiles[2]), "Today");
    EXPECT_EQ(colour(tiles[2]), Consts::Colors::Purple);
    EXPECT_EQ(caption(tiles[4]), "Day 5");
    EXPECT_EQ(colour(tiles[4]), Consts::Colors::LightBlue);
    EXPECT_EQ(caption(tiles[6]), "Day 7");
    EXPECT_EQ(colour(tiles[6]), Consts::Colors::DarkRed);
    EXPECT_EQ(tiles[2]->ItemLabel->GetText(), "+15,000 Money");

    const float before = Money();
    ASSERT_TRUE(driver->Tap(ClaimDouble));
    EXPECT_FLOAT_EQ(Money(), before + 30000.0f) << "day 3 pays 15,000, doubled";
    EXPECT_TRUE(tiles[2]->Claimed->ActiveSelf());
    // The claim moves the calendar on by itself: day 4 now reads "Tomorrow" without the panel
    // being reopened.
    EXPECT_EQ(caption(tiles[3]), "Tomorrow");
    EXPECT_EQ(colour(tiles[3]), Consts::Colors::Purple);

    // Nothing is claimable any more: the buttons cannot be pressed, and a tap pays nothing.
    game->RunSeconds(0.5);
    EXPECT_FALSE(driver->Get<engine::ui::Button>(Claim)->IsInteractable());
    EXPECT_FALSE(driver->Get<engine::ui::Button>(ClaimDouble)->IsInteractable());
    EXPECT_TRUE(driver->Find(std::string(Panel) + "/Body/Tomorrow")->ActiveSelf());
    // Only the start is compared, because the time left follows it.
    EXPECT_THAT(Text(std::string(Panel) + "/Body/Tomorrow/ComeBackText"), HasSubstr("Come back in "));
    // Calls the claim directly, past the disabled buttons, with both factors. The balance must
    // hold even if a press gets through.
    panel->GiveReward(1);
    panel->GiveReward(2);
    EXPECT_FLOAT_EQ(Money(), before + 30000.0f);

    // Closed, it goes back to its pool; the button opens it again on a tap.
    ASSERT_TRUE(driver->Tap(std::string(Panel) + "/Header/CloseButton"));
    game->RunFrames(2);
    // Once closed, the button lets go of its panel, so the test asks OpenPanel() again below and
    // does not reuse the old pointer.
    EXPECT_EQ(OpenPanel(), nullptr);
    ASSERT_TRUE(driver->Tap(Button));
    ASSERT_NE(OpenPanel(), nullptr);
    EXPECT_FALSE(OpenPanel()->HasDailyReward());
}

TEST_F(RewardsScreenTest, TenHoursAwayPayTheOfflineEarnings) {
    // One hour since the last daily reward is too short for another, which leaves the offline
    // earnings on their own.
    Play({.SinceDaily = TimeSpan::FromHours(1.0), .SinceOffline = TimeSpan::FromHours(10.0)});

    UIDailyRewardsPanel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->HasDailyReward());
    ASSERT_TRUE(panel->HasOfflineReward());
    // Eight hours at the big rate of 1,000 an hour and ten at 100.
    EXPECT_EQ(game->StageContext()->Resolve<Rewards::RewardsState>().CurrentOfflineReward.Value()->Quantity, 9000);
    EXPECT_EQ(Text(std::string(Panel) + "/Header/Title"), "Welcome Back!");
    EXPECT_THAT(Text(std::string(Panel) + "/Body/Offline/OfflineTimeText"),
                HasSubstr("You have been away for 10h:0m:0s. \n"
                          "You earned offline manager income of <sprite index=44> 8,000 for 8 hours.\n"
                          "You also earned smaller reward of <sprite index=44> 1,000 for 10 hours away!"));
    // The two amounts in the text above added together: 8,000 + 1,000.
    EXPECT_EQ(Text(std::string(Panel) + "/Body/Offline/OfflineMoneyText"), "<sprite index=44> + 9,000");

    const float before = Money();
    ASSERT_TRUE(driver->Tap(Claim));
    EXPECT_FLOAT_EQ(Money(), before + 9000.0f);
    // The tap reports failure because the button is hidden, so the direct call that follows is
    // needed to test the payment rule itself.
    ASSERT_FALSE(driver->Tap(Claim)) << "the claim section hides after the claim";
    panel->GiveReward(1);
    EXPECT_FLOAT_EQ(Money(), before + 9000.0f);
    EXPECT_FALSE(driver->Find(std::string(Panel) + "/Body/Offline")->ActiveSelf());
}

TEST_F(RewardsScreenTest, ADailyRewardDoubledCarriesItsBundleAndTheOfflineEarnings) {
    // More than a day since the last claim and six days claimed make day 7 due, and ten hours away
    // add the same 9,000 as in the test above.
    Play({.SinceDaily = TimeSpan::FromHours(30.0), .SinceOffline = TimeSpan::FromHours(10.0), .ClaimedDays = 6});

    UIDailyRewardsPanel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->HasDailyReward());
    ASSERT_TRUE(panel->HasOfflineReward());
    const float money = Money();
    const std::int32_t gems = Gems();
    ASSERT_TRUE(driver->Tap(ClaimDouble));
    // Day 7: 50 gems with a bundle of 50,000 money, and 9,000 earned away; all doubled once.
    EXPECT_EQ(Gems(), gems + 100);
    // The bundle's 50,000 becomes 100,000 and the offline 9,000 becomes 18,000, so one factor
    // covers everything in the claim.
    EXPECT_FLOAT_EQ(Money(), money + 100000.0f + 18000.0f);

    // The popup shows what was paid, a row each, and goes back to its pool when it has faded.
    auto* popup = driver->Get<UIRewardClaimedPanel>("RootCanvas/RewardClaimedContainer/RewardClaimedUI");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->Object().ActiveSelf());
    std::vector<std::string> rows;
    for (UIRewardClaimedItem* row : popup->ClaimedItems()) {
        rows.push_back(row->Text->GetText());
    }
    // The order is the reward itself, then its bundle, then the offline earnings, each already
    // doubled.
    EXPECT_EQ(rows, (std::vector<std::string>{"+100", "+100,000", "+18,000"}));
    // Fading starts 0.5 + (1.0 + 1.0 + 1.0) + (0.5 + 0.5) seconds after the claim and takes 0.5.
    game->RunSeconds(4.4);
    // The fade starts at 0.5 + 3.0 + 1.0 = 4.5 s, so at 4.4 s the popup is still up. The next step
    // reaches 5.2 s, past the end of the fade at 5.0 s.
    EXPECT_TRUE(popup->Object().ActiveSelf());
    game->RunSeconds(0.8);
    EXPECT_FALSE(popup->Object().ActiveSelf());
    EXPECT_TRUE(popup->ClaimedItems().empty());
}

TEST_F(RewardsScreenTest, AClockThatWentBackPaysNoOfflineEarnings) {
    // The same ten hours that pay 9,000 elsewhere, but the save remembers a launch two days after
    // the server's time. That alone has to cancel the payment.
    Play({.SinceDaily = TimeSpan::FromHours(1.0),
          .SinceOffline = TimeSpan::FromHours(10.0),
          .LastLaunched = ServerNow + TimeSpan::FromDays(2.0)});

    EXPECT_EQ(OpenPanel(), nullptr) << "nothing to collect opens nothing";
    EXPECT_FALSE(driver->Find(Button)->ActiveSelf());
    const auto& offline = game->StageContext()->Resolve<Rewards::RewardsState>().CurrentOfflineReward.Value();
    // Either form of nothing will do: no reward object, or one with a quantity of zero.
    EXPECT_TRUE(offline == nullptr || offline->Quantity == 0);
}

TEST_F(RewardsScreenTest, WithoutInternetTimeTheButtonStaysHiddenWhoeverAsksItBack) {
    // By the saved dates a daily reward and offline earnings would both be waiting, so it is the
    // missing server time that keeps the button hidden.
    Play({.SinceDaily = TimeSpan::FromHours(30.0), .SinceOffline = TimeSpan::FromHours(10.0)},
         std::make_unique<engine::io::FakeHttpTransport>());

    auto* button = driver->Get<UIDailyRewardButton>(Button);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->Object().ActiveSelf());
    EXPECT_EQ(button->OpenPanel(), nullptr);
    // What the tutorial's end does to every heads-up button: this one keeps its own rule.
    button->UpdateActive();
    EXPECT_FALSE(button->Object().ActiveSelf());
}

struct AwayCase {
    const char* Name;
    TimeSpan Away;
    // Just the start of the line, up to the first line break; the sentences about money come after
    // it.
    const char* Expected;
};

class OfflineTimeLineTest : public ::testing::TestWithParam<AwayCase> {};

TEST_P(OfflineTimeLineTest, CountsDaysOnlyBeyondOne) {
    // The amounts and hours are the same for each case, so the absence is the one thing that
    // changes the text.
    const std::string line = UIDailyRewardsPanel::OfflineTimeLine(GetParam().Away, 8000.0f, 8.0f, 1000.0f, 10.0f);
    EXPECT_THAT(line, ::testing::StartsWith(GetParam().Expected));
}

// 1.6 days is 38.4 hours, shown as 1 day, 14 hours and 24 minutes. Exactly one day is not beyond
// one, so it stays at 24h. The last argument names each case after its Name field, which must
// therefore be unique and hold only characters that gtest allows in test names.
INSTANTIATE_TEST_SUITE_P(
    Absences, OfflineTimeLineTest,
    ::testing::Values(AwayCase{"OnePointSixDays", TimeSpan::FromDays(1.6), "You have been away for 1 days 14h:24m:0s. \n"},
                      AwayCase{"ExactlyOneDay", TimeSpan::FromDays(1.0), "You have been away for 24h:0m:0s. \n"},
                      AwayCase{"TenHours", TimeSpan::FromHours(10.0), "You have been away for 10h:0m:0s. \n"}),
    [](const ::testing::TestParamInfo<AwayCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace App::scenario

// The developer overlay on the booted game: it opens from its button, and its buttons add money,
// gems and a vehicle, strip a vehicle, move the reward clocks, delete the save file and toast.

#include "game/frame/time/GameTimeManager.h"
#include "game/guided/devtools/DebugUI.h"
#include "game/guided/devtools/DevOverlay.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/rules/StageState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/rewards/RewardsState.h"
#include "tests/game/scenario/HeadlessGame.h"
#include "tests/game/scenario/UiDriver.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace App::scenario {
namespace {

using ::testing::HasSubstr;

// The toggle is a sibling of the panel, not its child, so it can be found and tapped while the
// panel is inactive.
constexpr const char* Toggle = "RootCanvas/DevOverlay/DevToggle";
// A std::string, so a test can append a child's name, as in Panel + "/AddGemsButton".
const std::string Panel = "RootCanvas/DevOverlay/DevPanel";

// gtest builds a new fixture and runs SetUp for each test, so each one boots its own game from the
// late-game save. The tests act through the UiDriver as a player would, then read the result from
// the states in the stage's container.
class DevOverlayScenarioTest : public ScenarioTest {
protected:
    void SetUp() override {
        _content = ShippedContent();
        // The fixture file wraps the save in one outer key. begin().value() takes the tree beneath
        // it, which is the form WriteSave gets here.
        WriteSave(nlohmann::json::parse(::tests::support::ReadAll(
                      std::filesystem::path(std::getenv("JUNKYARD_SOURCE_DIR")) /
                      "tests/fixtures/headless/late-game.json"))
                      .begin()
                      .value());
        game = &Start();
        // The driver works on a running game, so it can be built only after Start.
        driver = std::make_unique<UiDriver>(*game);
        game->RunSeconds(1.0);
    }

    template <class T>
    T& Stage() {
        return game->StageContext()->Resolve<T>();
    }
    // ASSERT macros need a function that returns void, and a failed one leaves just this helper:
    // the calling test carries on after it.
    void Open() {
        ASSERT_TRUE(driver->Tap(Toggle));
        ASSERT_TRUE(driver->Find(Panel)->ActiveSelf());
    }
    // Tests compare this count with an earlier reading, so toasts already listed do not matter.
    int Toasts() { return Stage<StageState>().ToastMessages.Count(); }
    // The newest toast is the last in the list. An empty list gives an empty string instead of
    // reading index -1.
    std::string LastToast() {
        const auto& toasts = Stage<StageState>().ToastMessages;
        return toasts.Count() > 0 ? toasts[toasts.Count() - 1] : "";
    }

    HeadlessGame* game = nullptr;
    std::unique_ptr<UiDriver> driver;
};

TEST_F(DevOverlayScenarioTest, OpensFromItsButtonAndClosesAgain) {
    ASSERT_NE(driver->Find(Toggle), nullptr);
    EXPECT_FALSE(driver->Find(Panel)->ActiveSelf()) << "hidden until asked for";
    Open();
    game->RunFrames(2);
    EXPECT_THAT(driver->Get<engine::ui::Text>(Panel + "/FPSText")->GetText(),
                HasSubstr("<color=#3399DB>Alloc Tweens "));
    // Every caption sits on its button.
    for (const std::string& path : {std::string(Toggle), Panel + "/AddMoneyButton", Panel + "/TestNotificationButton"}) {
        const auto button = driver->Find(path)->GetComponent<engine::core::RectTransform>()->WorldRect();
        const auto label = driver->Find(path + "/Label")->GetComponent<engine::core::RectTransform>()->WorldRect();
        // Both rectangles are in world space, so their edges compare directly, and touching edges
        // count as inside. The width check keeps an empty label from passing as a point within its
        // button.
        EXPECT_TRUE(label.Min.x >= button.Min.x && label.Max.x <= button.Max.x && label.Min.y >= button.Min.y &&
                    label.Max.y <= button.Max.y && label.Size().x > 0.0f)
            << path << ": label " << label.Min.x << "," << label.Min.y << " - " << label.Max.x << "," << label.Max.y
            << " on button " << button.Min.x << "," << button.Min.y << " - " << button.Max.x << "," << button.Max.y;
    }
    ASSERT_TRUE(driver->Tap(Toggle));
    EXPECT_FALSE(driver->Find(Panel)->ActiveSelf());
}

TEST_F(DevOverlayScenarioTest, MoneyGemsAndATestToast) {
    Open();
    // The save sets the starting balances, so the checks below use differences, not fixed totals.
    const float money = Stage<StageState>().Money.Value();
    const std::int32_t gems = Stage<Rewards::RewardsState>().Gems.Value();
    const int toasts = Toasts();
    ASSERT_TRUE(driver->Tap(Panel + "/AddMoneyButton"));
    ASSERT_TRUE(driver->Tap(Panel + "/AddMoneyButton"));
    // Two taps bring 100,000, so each is worth 50,000.
    EXPECT_FLOAT_EQ(Stage<StageState>().Money.Value(), money + 100000.0f);
    ASSERT_TRUE(driver->Tap(Panel + "/AddGemsButton"));
    EXPECT_EQ(Stage<Rewards::RewardsState>().Gems.Value(), gems + 500);
    ASSERT_TRUE(driver->Tap(Panel + "/TestNotificationButton"));
    // Four taps since the count was taken, two for money, one for gems and one for the
    // notification, and four new toasts.
    EXPECT_EQ(Toasts(), toasts + 4);
    EXPECT_EQ(LastToast(), "test");
}

TEST_F(DevOverlayScenarioTest, StripsTheFirstVehicleOfEveryPart) {
    Open();
    auto& yard = Stage<Junkyard::JunkyardState>();
    // Shared ownership keeps the vehicle alive, so its parts can still be counted after the tap
    // whatever the yard does with it.
    std::shared_ptr<AppData::Entities::JunkVehicle> first;
    for (const auto& vehicle : yard.JunkVehiclesInYard.Items()) {
        if (vehicle->HasPartsAvailableToPick()) {
            first = vehicle;
            break;
        }
    }
    ASSERT_NE(first, nullptr);
    // Without parts beforehand, the zero after the tap would prove nothing.
    ASSERT_GT(first->Parts.Count(), 0);
    ASSERT_TRUE(driver->Tap(Panel + "/DeletePartsButton"));
    EXPECT_EQ(first->Parts.Count(), 0);
}

TEST_F(DevOverlayScenarioTest, AddsAVehicleOnlyWhileASpotIsFree) {
    Open();
    auto& yard = Stage<Junkyard::JunkyardState>();
    auto* button = driver->Get<engine::ui::Button>(Panel + "/AddJunkVehicleButton");
    // The component itself, so that AddJunkVehicle can be called without going through the button
    // and its interactable state.
    auto& debug = *driver->Get<DebugUI>(Panel);
    const int vehicles = yard.JunkVehiclesInYard.Count();
    // If the loaded yard is already full, this block is skipped and only the checks on a full yard
    // run.
    if (yard.YardAvailableSpots.Count() > 0) {
        EXPECT_TRUE(button->IsInteractable());
        const int toasts = Toasts();
        ASSERT_TRUE(driver->Tap(Panel + "/AddJunkVehicleButton"));
        EXPECT_EQ(yard.JunkVehiclesInYard.Count(), vehicles + 1);
        EXPECT_EQ(Toasts(), toasts + 1);
        EXPECT_THAT(LastToast(), HasSubstr(" To Yard"));
    }
    // Fill the yard: the button turns off, and a press that gets through parks nothing.
    while (yard.YardAvailableSpots.Count() > 0) {
        // Each call has to take a free spot, or this loop would not end.
        debug.AddJunkVehicle();
    }
    const int full = yard.JunkVehiclesInYard.Count();
    EXPECT_FALSE(button->IsInteractable());
    debug.AddJunkVehicle();
    EXPECT_EQ(yard.JunkVehiclesInYard.Count(), full);
}

TEST_F(DevOverlayScenarioTest, MovesTheRewardClocksAndDeletesTheSaveFile) {
    Open();
    auto& clock = Stage<GameTimeManager>();
    // Read before the tap because the offline button moves the time back from its current value,
    // whereas the day button counts back from the last launch.
    const auto offline = clock.LastTimeRewardedOfflineEarnings.Value();
    ASSERT_TRUE(driver->Tap(Panel + "/AddDayButton"));
    EXPECT_EQ(clock.LastTimeRewarded.Value(),
              clock.LastTimeGameLaunched.Value() - engine::time::TimeSpan::FromDays(1.0));
    ASSERT_TRUE(driver->Tap(Panel + "/OfflineButton"));
    EXPECT_EQ(clock.LastTimeRewardedOfflineEarnings.Value(), offline - engine::time::TimeSpan::FromHours(4.0));

    // Shows that the file was there, so its absence after the tap is the button's doing.
    ASSERT_TRUE(std::filesystem::exists(SaveFile()));
    ASSERT_TRUE(driver->Tap(Panel + "/DeleteSaveButton"));
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    EXPECT_EQ(LastToast(), SaveFile().string());
    // The game goes on; the next save writes a whole file again.
    Quit();
    EXPECT_TRUE(ReadSave().contains("Stages"));
}

} // namespace
} // namespace App::scenario

/*
 * Sends player commands through the stage's mediator and checks what they leave behind in the
 * settings, the toast queue, the panels and the camera. The fixture builds a stage, registers
 * three hidden panels and one click area in UIState, and counts the camera's focus and zoom
 * notices. A selection test sends a command, then reads the visible panels, the camera values and
 * those counts. Marketplace and vehicle selections depend on upgrades that a test has to buy
 * first, so the refusal tests leave them unbought.
 */
#include "game/frame/ManageUI.h"
#include "game/frame/ManagementClickAreaBehavior.h"
#include "game/frame/SettingsState.h"
#include "game/frame/UIState.h"
#include "game/model/configs/PartsShopConfig.h"
#include "game/model/configs/ServiceAreaConfig.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/rules/StageState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/player/BrowseJunkVehicleMessage.h"
#include "game/rules/player/SaveSettingsHandler.h"
#include "game/rules/player/SelectAreaHandler.h"
#include "game/rules/player/SelectJunkVehicleHandler.h"
#include "game/rules/player/ToastMessageHandler.h"
#include "game/world/CameraControlComponent.h"
#include "tests/game/rules/RulesTestStage.h"

#include "engine/io/Log.h"
#include "engine/rx/Subscription.h"

#include "tests/support/RecordingSounds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace App::Tests {
namespace {

using Player::Commands::SaveSettingsHandler;
using Player::Commands::SelectAreaHandler;
using Player::Commands::SelectJunkVehicleHandler;
using Player::Commands::ToastMessageHandler;
using Type = GameUserInterfaceType;

// A stage with a main camera, three management panels (all hidden) and a tappable yard area.
class PlayerHandlersTest : public ::testing::Test {
protected:
    // The camera is created before the first Get builds the stage; Build then binds this same
    // camera, so the handlers move the one the tests watch.
    PlayerHandlersTest() {
        camera = &stage.Camera();
        auto& ui = stage.Get<UIState>();
        // The order matters: Marketplace goes into the list ahead of Yard, and one test relies on
        // that.
        for (Type type : {Type::Marketplace, Type::Yard, Type::JunkVehicle}) {
            auto& object = stage.Scene().CreateObject("Panel" + std::string(ToString(type)));
            auto& panel = object.AddComponent<ManageUI>();
            panel.Type = type;
            panel.Init(ui, *camera, sounds, stage.Tweens);
            object.SetActive(false);
            ui.ManageUI.push_back(&panel);
        }
        yardArea = &stage.Scene().CreateObject("YardArea").AddComponent<ManagementClickAreaBehavior>();
        yardArea->Type = Type::Yard;
        // Differs from the positions and zooms the tests put in their commands, so a result shows
        // whether the area or the command decided it.
        yardArea->CameraCenterPosition = {40.0f, 0.0f, -12.0f};
        yardArea->Zoom = 35;
        ui.ManageClickAreas[Type::Yard] = yardArea;
        focusSubscription = camera->CameraFocus.Subscribe([this](const glm::vec3&) { ++focusNotices; });
        zoomSubscription = camera->CameraZoom.Subscribe([this](int) { ++zoomNotices; });
        // Cleared after subscribing, so a notice delivered by the subscription itself isn't
        // counted and tests start from zero.
        focusNotices = 0;
        zoomNotices = 0;
    }

    // Declared before the stage so that it is destroyed after it: the panels are given a reference
    // to it in the constructor.
    tests::support::RecordingSounds sounds;

    // Returns the types in list order rather than in the order the panels were opened.
    std::vector<Type> Shown() {
        std::vector<Type> shown;
        for (auto* panel : stage.Get<UIState>().ManageUI) {
            if (panel->IsShown()) {
                shown.push_back(panel->Type);
            }
        }
        return shown;
    }
    // The upgrade lives in the stage's config, so once raised it stays bought for the rest of the
    // test.
    void OpenServiceArea() {
        auto& upgrade = stage.Get<AppData::Configs::ServiceAreaConfig>().ServiceAreaUpgrade;
        upgrade.IncreaseLevel();
        upgrade.Update();
    }
    void OpenPartsDepartment() {
        auto& upgrade = stage.Get<AppData::Configs::PartsShopConfig>().PartsDepartmentUpgrade;
        upgrade.IncreaseLevel();
        upgrade.Update();
    }
    // Adding the vehicle to the yard's collection is what makes it selectable; the factory alone
    // doesn't do that, as the refusal test shows with a second vehicle.
    std::shared_ptr<AppData::Entities::JunkVehicle> ParkedVehicle() {
        auto vehicle = stage.Get<AppData::Entities::JunkVehicle::Factory>().Create(nullptr);
        stage.Get<Junkyard::JunkyardState>().JunkVehiclesInYard.Add(vehicle);
        return vehicle;
    }

    RulesTestStage stage;
    CameraControlComponent* camera = nullptr;
    ManagementClickAreaBehavior* yardArea = nullptr;
    int focusNotices = 0;
    int zoomNotices = 0;
    // Declared after the stage and the counters, so both subscriptions end before the camera they
    // listen to is destroyed.
    engine::rx::Subscription focusSubscription;
    engine::rx::Subscription zoomSubscription;
};

TEST_F(PlayerHandlersTest, SavingSettingsStoresTheSwitchesAndRepliesTheSettingsState) {
    auto& settings = stage.Get<SettingsState>();
    // The options screen's one command object, sent again after each toggle.
    SaveSettingsHandler::SaveSettingsCommand command;
    command.MusicEnabled = false;
    command.SoundEnabled = true;
    // Compares addresses: the reply has to be the stage's own settings object, not a copy with
    // equal values.
    EXPECT_EQ(stage.Send(command), &settings);
    EXPECT_FALSE(settings.MusicEnabled.Value());
    EXPECT_TRUE(settings.SoundEnabled.Value());
    command.SoundEnabled = false;
    EXPECT_EQ(stage.Send(command), &settings);
    EXPECT_FALSE(settings.SoundEnabled.Value());
}

TEST_F(PlayerHandlersTest, ToastsStayQueuedInArrivalOrder) {
    auto& toasts = stage.Get<StageState>().ToastMessages;
    // The first and last texts are equal on purpose: a repeated toast is queued again, not merged
    // with the earlier one.
    for (const char* text : {"Yard manager bought a car", "Tool scrapped", "Yard manager bought a car"}) {
        EXPECT_TRUE(stage.Send(ToastMessageHandler::ToastMessageCommand(text)));
    }
    EXPECT_EQ(toasts.Items(), (std::vector<std::string>{"Yard manager bought a car", "Tool scrapped",
                                                        "Yard manager bought a car"}));
}

TEST_F(PlayerHandlersTest, TheToastQueueKeepsOnlyTheLatestTexts) {
    auto& toasts = stage.Get<StageState>().ToastMessages;
    std::vector<std::string> added;
    // Records additions as they happen, since the queue itself no longer holds the dropped texts
    // at the end.
    auto shown = toasts.ObserveAdd().Subscribe([&](const auto& event) { added.push_back(event.Value); });
    // Five more than the queue holds, so toasts 0 to 4 are pushed out and "toast 5" becomes the
    // oldest one left.
    const int sent = ToastMessageHandler::MaxQueuedToasts + 5;
    for (int i = 0; i < sent; ++i) {
        EXPECT_TRUE(stage.Send(ToastMessageHandler::ToastMessageCommand("toast " + std::to_string(i))));
    }
    shown.Dispose();
    EXPECT_EQ(static_cast<int>(added.size()), sent) << "every toast still reaches the screen";
    ASSERT_EQ(toasts.Count(), ToastMessageHandler::MaxQueuedToasts);
    EXPECT_EQ(toasts.Items().front(), "toast 5");
    EXPECT_EQ(toasts.Items().back(), "toast " + std::to_string(sent - 1));
}

TEST_F(PlayerHandlersTest, SelectingAnAreaShowsItsPanelAndMovesTheCamera) {
    // One row of the table: the command's type, position and zoom, then the panels, focus and zoom
    // expected after it.
    struct Case {
        const char* Name;
        bool OpenServiceAreaFirst;
        Type Requested;
        glm::vec3 Position;
        int Zoom;
        std::vector<Type> Shown;
        glm::vec3 Focus;
        int FocusZoom;
    };
    const glm::vec3 tapped{5.0f, 0.0f, 7.0f};
    // The yard area sits at (40, 0, -12) with zoom 35, so the first row expects those instead of
    // the tapped point and 50.
    const glm::vec3 yardCentre = yardArea->CameraCenterPosition;
    // One stage, selections one after another: each leaves only its own panel open.
    const Case cases[] = {
        // An area with a world place: its place and zoom win over the command's.
        {"yard area", false, Type::Yard, tapped, 50, {Type::Yard}, yardCentre, 35},
        {"no world place", false, Type::JunkVehicle, tapped, 20, {Type::JunkVehicle}, tapped, 20},
        {"no panel of the type", false, Type::Office, {1.0f, 0.0f, 1.0f}, 30, {}, {1.0f, 0.0f, 1.0f}, 30},
        {"marketplace, service area bought",
         true,
         Type::Marketplace,
         tapped,
         50,
         {Type::Marketplace},
         tapped,
         50},
    };
    // Reused for all rows; the loop overwrites its three fields, so nothing carries over from the
    // row before.
    SelectAreaHandler::SelectAreaCommand command;
    for (const auto& c : cases) {
        // The purchase can't be undone between rows, so the row that needs it comes last and the
        // others run with the service area unbought.
        if (c.OpenServiceAreaFirst) {
            OpenServiceArea();
        }
        command.Type = c.Requested;
        command.Position = c.Position;
        command.Zoom = c.Zoom;
        EXPECT_TRUE(stage.Send(command)) << c.Name;
        EXPECT_EQ(Shown(), c.Shown) << c.Name;
        EXPECT_EQ(camera->CameraFocus.Value(), c.Focus) << c.Name;
        EXPECT_EQ(camera->CameraZoom.Value(), c.FocusZoom) << c.Name;
        // With no panel of the requested type the current panel becomes None, yet the command
        // succeeds and the camera still moves, as the Office row shows.
        EXPECT_EQ(stage.Get<UIState>().CurrentManageUI.Value(), c.Shown.empty() ? Type::None : c.Requested)
            << c.Name;
    }
}

TEST_F(PlayerHandlersTest, TheStageNamesTheOpenPanelWhateverItsPlaceInTheList) {
    // Without this the marketplace selection below would be refused and the yard's panel would
    // stay open.
    OpenServiceArea();
    SelectAreaHandler::SelectAreaCommand command;
    // The yard's panel comes after the marketplace's: closing it must not blank the open one.
    command.Type = Type::Yard;
    ASSERT_TRUE(stage.Send(command));
    command.Type = Type::Marketplace;
    ASSERT_TRUE(stage.Send(command));
    EXPECT_EQ(Shown(), std::vector<Type>{Type::Marketplace});
    EXPECT_EQ(stage.Get<UIState>().CurrentManageUI.Value(), Type::Marketplace);
}

TEST_F(PlayerHandlersTest, TheMarketplaceWaitsForTheServiceArea) {
    SelectAreaHandler::SelectAreaCommand command;
    command.Type = Type::Yard;
    ASSERT_TRUE(stage.Send(command));
    // Kept from the accepted yard selection, to show that the refused command leaves the camera
    // where it was.
    const auto focus = camera->CameraFocus.Value();
    command.Type = Type::Marketplace;
    command.Position = {9.0f, 0.0f, 9.0f};
    command.Zoom = 20;
    EXPECT_FALSE(stage.Send(command));
    EXPECT_TRUE(stage.Logs().Contains(engine::io::LogChannel::Warning, "unable to select area Marketplace"));
    EXPECT_EQ(Shown(), std::vector<Type>{Type::Yard});
    EXPECT_EQ(camera->CameraFocus.Value(), focus);
    // Still the yard area's own zoom, not the 20 of the refused command.
    EXPECT_EQ(camera->CameraZoom.Value(), 35);
}

TEST_F(PlayerHandlersTest, SelectingTheSameAreaAgainMovesNothing) {
    SelectAreaHandler::SelectAreaCommand command;
    command.Type = Type::Yard;
    ASSERT_TRUE(stage.Send(command));
    ASSERT_EQ(focusNotices, 1);
    ASSERT_EQ(zoomNotices, 1);
    // Repeating a selection counts as success although nothing changes, so the caller can't tell
    // the two apart by the reply.
    EXPECT_TRUE(stage.Send(command));
    EXPECT_EQ(focusNotices, 1);
    EXPECT_EQ(zoomNotices, 1);
}

TEST_F(PlayerHandlersTest, SelectingAYardVehicleOpensItsDetailsAndBringsTheCameraClose) {
    // Vehicle details need the parts department; at level 0 this selection would be refused.
    OpenPartsDepartment();
    auto vehicle = ParkedVehicle();
    std::vector<std::shared_ptr<AppData::Entities::JunkVehicle>> browsed;
    // The subscription is held in a local so that it lasts through both sends below.
    auto browsing = stage.Bus.Receive<BrowseJunkVehicleMessage>().Subscribe(
        [&](const BrowseJunkVehicleMessage& message) { browsed.push_back(message.Vehicle); });

    SelectJunkVehicleHandler::SelectJunkVehicleCommand command;
    command.JunkVehicle = vehicle;
    command.Position = {3.0f, 0.0f, 4.0f};
    EXPECT_TRUE(stage.Send(command));
    EXPECT_EQ(Shown(), std::vector<Type>{Type::JunkVehicle});
    EXPECT_EQ(browsed, (std::vector<std::shared_ptr<AppData::Entities::JunkVehicle>>{vehicle}));
    EXPECT_EQ(camera->CameraFocus.Value(), command.Position);
    // The command carries no zoom here, so 10 is the handler's own close-up distance.
    EXPECT_EQ(camera->CameraZoom.Value(), 10);
    EXPECT_EQ(focusNotices, 1);
    EXPECT_EQ(zoomNotices, 1);

    // The same vehicle again still tells the camera, so it comes back after a drag.
    EXPECT_TRUE(stage.Send(command));
    // Unlike selecting the same area twice, the focus and zoom notices fire again although the
    // values are equal, and the browse message is sent a second time.
    EXPECT_EQ(focusNotices, 2);
    EXPECT_EQ(zoomNotices, 2);
    EXPECT_EQ(browsed.size(), 2u);
}

TEST_F(PlayerHandlersTest, SelectingAVehicleIsRefusedOutsideTheYardOrWithoutThePartsDepartment) {
    auto parked = ParkedVehicle();
    // Made by the same factory as the parked one but never added to the yard, so membership is the
    // difference under test.
    auto elsewhere = stage.Get<AppData::Entities::JunkVehicle::Factory>().Create(nullptr);
    int browsed = 0;
    auto browsing = stage.Bus.Receive<BrowseJunkVehicleMessage>().Subscribe(
        [&](const BrowseJunkVehicleMessage&) { ++browsed; });
    SelectJunkVehicleHandler::SelectJunkVehicleCommand command;

    command.JunkVehicle = elsewhere;
    // The parts department is unbought here too, yet the logged reason is the yard, so membership
    // is checked before the level.
    EXPECT_FALSE(stage.Send(command));
    EXPECT_TRUE(stage.Logs().Contains(engine::io::LogChannel::Error, "unable to select junk vehicle " +
                                                                         elsewhere->Name +
                                                                         " that is not in the yard"));

    command.JunkVehicle = parked;
    EXPECT_FALSE(stage.Send(command));
    EXPECT_TRUE(stage.Logs().Contains(engine::io::LogChannel::Error, "unable to select junk vehicle " +
                                                                         parked->Name +
                                                                         ".  parts department level 0"));

    // A missing vehicle is refused through the reply like the others; no log line is expected for
    // it here.
    command.JunkVehicle = nullptr;
    EXPECT_FALSE(stage.Send(command));

    // Checked once after all three refusals: none of them may open a panel, send a browse message
    // or touch the camera.
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(browsed, 0);
    EXPECT_EQ(focusNotices, 0);
    EXPECT_EQ(zoomNotices, 0);
}

} // namespace
} // namespace App::Tests

/*
 * Tests the barn find panel, its two tabs and the heads-up button against the real rules, with the
 * widgets built in code. The fixture's constructor wires the objects together, and StartScreen
 * initialises them; it is a separate call so that a test can create an offer before or after the
 * screen starts to listen. Offers are then created and moved between states by commands, and the
 * tests read back the widgets, the yard, the sounds and the log.
 */
#include "game/frame/ManageUI.h"
#include "game/frame/UIState.h"
#include "game/model/places/BarnFindAD.h"
#include "game/rules/StageState.h"
#include "game/rules/barnfind/AddBarnFindHandler.h"
#include "game/rules/barnfind/BarnFindState.h"
#include "game/rules/barnfind/UpdateBarnFindHandler.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/screens/barnfind/BarnFindButtonComponent.h"
#include "game/screens/barnfind/BarnFindUI.h"
#include "game/shared/IFeatureLogger.h"
#include "tests/game/world/support/WorldTestStage.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/mediator/Mediator.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace App::Tests {
namespace {

using AppData::Entities::BarnFindAD;
using AppData::Entities::BarnFindType;
using BarnFind::Commands::AddBarnFindHandler;
using BarnFind::Commands::UpdateBarnFindHandler;

// The barn-find panel as the scene builds it: the panel with its close button, the offer tab's
// widgets and pages, and the heads-up button, on the world test stage (real rules, recorded sounds).
class BarnFindScreenTest : public ::testing::Test {
protected:
    BarnFindScreenTest() {
        auto& scene = stage.Stage().Scene();
        auto& panelObject = scene.CreateObject("BarnFindPanel");
        panelObject.AddComponent<engine::core::RectTransform>();
        panel = &panelObject.AddComponent<ManageUI>();
        panel->Type = GameUserInterfaceType::BarnFind;
        ui = &panelObject.AddComponent<BarnFindUI>();
        auto* under = &panelObject.GetTransform();
        // One close button serves both components, so a click on it reaches whatever either of
        // them has attached.
        auto& close = Child("Close", under).AddComponent<engine::ui::Button>();
        panel->CloseButton = &close;
        ui->CloseButton = &close;
        auto& tabs = Child("Tabs", under);
        auto& group = tabs.AddComponent<engine::ui::ToggleGroup>();
        ui->NewOfferTab = &Child("NewOfferTab", &tabs.GetTransform()).AddComponent<engine::ui::Toggle>();
        ui->UpgradesTab = &Child("UpgradesTab", &tabs.GetTransform()).AddComponent<engine::ui::Toggle>();
        // The upgrades tab is switched on silently and before the toggles join their group, so the
        // fixture starts with upgrades selected and no change event raised.
        ui->UpgradesTab->SetIsOnWithoutNotify(true);
        ui->NewOfferTab->SetGroup(&group);
        ui->UpgradesTab->SetGroup(&group);
        ui->NewOfferPage = &Child("Offer", under).AddComponent<engine::core::RectTransform>();
        ui->UpgradesPage = &Child("Upgrades", under).AddComponent<engine::core::RectTransform>();
        // The offer's buttons and texts hang below the offer page, so hiding the page hides them
        // too.
        auto* offer = &ui->NewOfferPage->Object().GetTransform();
        ui->AcceptButton = &Child("Accept", offer).AddComponent<engine::ui::Button>();
        ui->RejectButton = &Child("Reject", offer).AddComponent<engine::ui::Button>();
        ui->PriceText = &Child("Price", offer).AddComponent<engine::ui::Text>();
        ui->VehicleNameText = &Child("Name", offer).AddComponent<engine::ui::Text>();

        auto& buttonObject = scene.CreateObject("BarnFindButton");
        buttonObject.AddComponent<engine::ui::Button>();
        headsUp = &buttonObject.AddComponent<BarnFindButtonComponent>();
        headsUp->Type = GameUserInterfaceType::BarnFind;
        // The hand-built panel is entered in the UI state's list here, next to the heads-up button
        // of the same type.
        Ui().ManageUI.push_back(panel);
    }

    engine::core::SceneObject& Child(const std::string& name, engine::core::Transform* parent) {
        return stage.Stage().Scene().CreateObject(name, parent);
    }
    UIState& Ui() { return stage.Get<UIState>(); }
    BarnFind::BarnFindState& Finds() { return stage.Get<BarnFind::BarnFindState>(); }
    Junkyard::JunkyardState& Yard() { return stage.Get<Junkyard::JunkyardState>(); }

    // The panel is set up before the heads-up button, as in the UI scene, where it lies deeper.
    void StartScreen() {
        auto& sounds = stage.Get<GameSoundBehavior::Pool>();
        panel->Init(Ui(), stage.Get<CameraTarget>(), sounds, stage.Get<engine::tween::TweenManager>());
        ui->Init(stage.Get<Quillaret::Common::IFeatureLogger>(), stage.Get<engine::mediator::Mediator>(), Finds(),
                 Ui(), sounds);
        // The base class's Init is called by its qualified name, before the button's own Init,
        // which takes arguments.
        headsUp->TargetItemUI::Init();
        headsUp->Init(Ui(), stage.Get<engine::mediator::Mediator>(), Finds());
        // The stage's own first offer is on its way from the start.
        watchedAtStart = ui->WatchedCount();
    }

    std::shared_ptr<BarnFindAD> Add() { return stage.Send(AddBarnFindHandler::AddBarnFindCommand{}); }
    // The command has to return the same offer object it was given the id of. A failed ASSERT
    // leaves just this helper, and the calling test runs on.
    void Move(const std::shared_ptr<BarnFindAD>& offer, BarnFindType state) {
        ASSERT_EQ(stage.Send(UpdateBarnFindHandler::UpdateBarnFindCommand(offer->Id, state)), offer);
    }
    // A new offer starts as Enroute, so it takes a second command to make it available.
    std::shared_ptr<BarnFindAD> Waiting() {
        auto offer = Add();
        Move(offer, BarnFindType::Available);
        return offer;
    }

    bool OfferTabOn() const { return ui->NewOfferTab->IsOn() && ui->NewOfferTab->Interactable(); }
    // The offer tab is empty: off and locked, the upgrades on show, the heads-up button hidden.
    void ExpectEmpty() {
        // The page checks read each object's own active flag, so they also hold when the panel
        // around the pages is closed.
        EXPECT_FALSE(ui->NewOfferTab->IsOn());
        EXPECT_FALSE(ui->NewOfferTab->Interactable());
        EXPECT_TRUE(ui->UpgradesTab->IsOn());
        EXPECT_FALSE(ui->NewOfferPage->Object().ActiveSelf());
        EXPECT_TRUE(ui->UpgradesPage->Object().ActiveSelf());
        EXPECT_FALSE(headsUp->Object().ActiveSelf());
        EXPECT_EQ(ui->AvailableBarnFind(), nullptr);
    }
    void ExpectShowing(const std::shared_ptr<BarnFindAD>& offer) {
        EXPECT_TRUE(OfferTabOn());
        EXPECT_FALSE(ui->UpgradesTab->IsOn());
        EXPECT_TRUE(ui->NewOfferPage->Object().ActiveSelf());
        EXPECT_FALSE(ui->UpgradesPage->Object().ActiveSelf());
        EXPECT_TRUE(headsUp->Object().ActiveSelf());
        EXPECT_EQ(ui->AvailableBarnFind(), offer);
    }
    // Steps the stage before reading the count, so each call moves the stage on. Tests that need a
    // second count from the same moment ask stage.Played directly.
    int Played(GameSoundType type) {
        stage.Step();
        return stage.Played(type);
    }

    // Built by a static function, which can be called while the fixture's members are still being
    // initialised. The constructor's body runs after all the member initialisers, so the null
    // defaults below do not wipe out the pointers it sets.
    WorldTestStage stage{BarnFindTestLayout(), {}};

    // No parking spots at the core or the parts shop; the rest of the layout keeps its defaults.
    static RulesSceneLayout BarnFindTestLayout() {
        RulesSceneLayout layout;
        layout.CoreParkingSpots = 0;
        layout.PartsShopParkingSpots = 0;
        return layout;
    }

    ManageUI* panel = nullptr;
    BarnFindUI* ui = nullptr;
    BarnFindButtonComponent* headsUp = nullptr;
    // Offers under watch right after StartScreen. Tests compare against this number instead of
    // zero, so offers the stage brings along do not upset the counts.
    std::size_t watchedAtStart = 0;
};

TEST_F(BarnFindScreenTest, AnOfferOnItsWayShowsNothingUntilItArrives) {
    StartScreen();
    ExpectEmpty();
    const auto offer = Add();
    // The vehicle's year, name and value are changed while the offer is still on its way, so the
    // texts checked below must be filled from these values, not from those the offer was created
    // with.
    ASSERT_NE(offer->JunkVehicle, nullptr);
    offer->JunkVehicle->Year = 1967;
    offer->JunkVehicle->DisplayName = "Pickup";
    offer->JunkVehicle->PartsValue.Set(1234.5f);
    ExpectEmpty();
    // The offer is watched from its creation, although the panel shows nothing of it yet.
    EXPECT_EQ(ui->WatchedCount(), watchedAtStart + 1);

    Move(offer, BarnFindType::Available);
    ExpectShowing(offer);
    EXPECT_EQ(ui->VehicleNameText->GetText(), "1967 Pickup");
    // The value 1234.5 lies exactly halfway and is shown as 1,235; rounding halves to the even
    // number would give 1,234.
    EXPECT_EQ(ui->PriceText->GetText(), "Vehicle Parts Value: $1,235");
}

TEST_F(BarnFindScreenTest, AnOfferAlreadyWaitingWhenTheScreenStartsIsShownAndItsButtonStaysUp) {
    // Created before StartScreen, so the screen has to find the waiting offer when it is
    // initialised; no later state change will announce it.
    const auto offer = Waiting();
    StartScreen();
    ExpectShowing(offer);
}

TEST_F(BarnFindScreenTest, AcceptingTowsTheVehicleInClosesThePanelAndPlaysTheDropOff) {
    StartScreen();
    const auto offer = Waiting();
    // Set to true so that the acceptance has something to clear, which the check after the click
    // looks for.
    offer->RewardVideo = true;
    const auto vehicle = offer->JunkVehicle;
    panel->Show(true);
    ASSERT_TRUE(panel->IsShown());
    // Counted after the panel was opened, so a sound played by opening it is not mistaken for one
    // from the acceptance.
    const int tapsBefore = Played(GameSoundType::ButtonTap);

    // Calls the click listeners directly, with no raycast or finger involved, so the test covers
    // what the click does and not whether the button can be reached.
    ui->AcceptButton->OnClick.Invoke();

    EXPECT_EQ(offer->State.Value(), BarnFindType::Accepted);
    EXPECT_FALSE(offer->RewardVideo);
    EXPECT_TRUE(Yard().JunkVehiclesInYard.Contains(vehicle));
    EXPECT_FALSE(panel->IsShown());
    ExpectEmpty();
    EXPECT_EQ(ui->WatchedCount(), watchedAtStart);
    // Asserted rather than expected, because the search below dereferences its result and needs a
    // drop-off record to exist.
    ASSERT_EQ(Played(GameSoundType::VehicleDropOff), 1);
    const auto& played = stage.Audio().Played();
    const auto dropOff = std::find_if(played.begin(), played.end(), [](const auto& record) {
        return record.Clip == ClipNameOf(GameSoundType::VehicleDropOff);
    });
    EXPECT_FLOAT_EQ(dropOff->SpatialBlend, 0.5f);
    EXPECT_FLOAT_EQ(dropOff->Volume, 1.0f);
    // The close button's own tap.
    EXPECT_EQ(stage.Played(GameSoundType::ButtonTap), tapsBefore + 1);
}

TEST_F(BarnFindScreenTest, AnAcceptanceTheFullYardRefusesKeepsThePanelOpenAndSaysSo) {
    StartScreen();
    const auto offer = Waiting();
    panel->Show(true);
    // Takes away all the free spots, so the yard has nowhere to put the vehicle when the offer is
    // accepted.
    while (!Yard().YardAvailableSpots.Empty()) {
        Yard().YardAvailableSpots.RemoveAt(0);
    }
    const int inYard = Yard().JunkVehiclesInYard.Count();

    ui->AcceptButton->OnClick.Invoke();

    // The rule declined the offer: nothing was towed in and the panel did not close.
    EXPECT_EQ(offer->State.Value(), BarnFindType::Declined);
    EXPECT_EQ(Yard().JunkVehiclesInYard.Count(), inYard);
    EXPECT_TRUE(panel->IsShown());
    ExpectEmpty();
    EXPECT_EQ(Played(GameSoundType::VehicleDropOff), 0);
    // Read without a further step, since the line above has already moved the stage on.
    EXPECT_EQ(stage.Played(GameSoundType::ButtonTap), 1);
    const auto& toasts = stage.Get<StageState>().ToastMessages;
    ASSERT_EQ(toasts.Count(), 1);
    EXPECT_EQ(toasts.At(0), "Yard full");
}

TEST_F(BarnFindScreenTest, DecliningOrExpiringEmptiesTheTabAndLeavesThePanelOnTheUpgrades) {
    // Both passes share one fixture. The declined pass comes first and starts the screen; the
    // expired pass reuses it and clears the recorded sounds, so its tap count begins at zero.
    // Starting the screen twice would initialise the same components again.
    for (const bool decline : {true, false}) {
        SCOPED_TRACE(decline ? "declined" : "expired");
        if (!decline) {
            stage.Audio().ClearPlayed();
        } else {
            StartScreen();
        }
        const auto offer = Waiting();
        panel->Show(true);
        ExpectShowing(offer);
        if (decline) {
            ui->RejectButton->OnClick.Invoke();
        } else {
            Move(offer, BarnFindType::Expired);
        }
        EXPECT_EQ(offer->State.Value(), decline ? BarnFindType::Declined : BarnFindType::Expired);
        EXPECT_TRUE(panel->IsShown());
        ExpectEmpty();
        // An offer that has ended is no longer watched, so the count returns to where it began and
        // the second pass starts level.
        EXPECT_EQ(ui->WatchedCount(), watchedAtStart);
        // The reject button sounds one tap, while an offer that expires without a click is silent.
        EXPECT_EQ(Played(GameSoundType::ButtonTap), decline ? 1 : 0);
    }
}

TEST_F(BarnFindScreenTest, WithoutAnOfferTheButtonsDoNothing) {
    StartScreen();
    // The offer exists but has not arrived, so there is no available offer for the buttons to act
    // on, and its state must stay Enroute.
    const auto offer = Add();
    ui->AcceptButton->OnClick.Invoke();
    ui->RejectButton->OnClick.Invoke();
    EXPECT_EQ(offer->State.Value(), BarnFindType::Enroute);
    EXPECT_EQ(Played(GameSoundType::ButtonTap), 0);
}

TEST_F(BarnFindScreenTest, ASecondWatchOfAnOfferOnlyWarns) {
    StartScreen();
    const auto offer = Add();
    // The panel began watching this offer when it was added, so this call is the repeat. It must
    // leave the count one above the start and log a warning with the offer's id.
    ui->WatchBarnFind(offer);
    EXPECT_EQ(ui->WatchedCount(), watchedAtStart + 1);
    EXPECT_TRUE(stage.Stage().Logs().Contains(engine::io::LogChannel::Warning,
                                              "BarnFindUI: already subbed to barn find " + std::to_string(offer->Id)));
    // Still one subscription: the offer shows once and ends once.
    Move(offer, BarnFindType::Available);
    ExpectShowing(offer);
    Move(offer, BarnFindType::Declined);
    EXPECT_EQ(ui->WatchedCount(), watchedAtStart);
}

TEST_F(BarnFindScreenTest, TheHeadsUpButtonRegistersOnceAndOpensTheBarnFindPanel) {
    StartScreen();
    // Asserted first because the next line dereferences the pointer that Find returns.
    ASSERT_NE(Ui().TargetItems.Find(GameUserInterfaceType::BarnFind), nullptr);
    EXPECT_EQ(*Ui().TargetItems.Find(GameUserInterfaceType::BarnFind), headsUp);
    // The heads-up button is hidden until an offer waits, so one is needed before it can be
    // clicked.
    Waiting();
    ASSERT_TRUE(headsUp->Object().ActiveSelf());
    headsUp->SelectButton->OnClick.Invoke();
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(Ui().CurrentManageUI.Value(), GameUserInterfaceType::BarnFind);
    // Brought back by whoever hid it only while the offer waits.
    headsUp->Object().SetActive(false);
    headsUp->UpdateActive();
    EXPECT_TRUE(headsUp->Object().ActiveSelf());
}

} // namespace
} // namespace App::Tests

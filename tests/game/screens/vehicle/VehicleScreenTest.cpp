/*
 * Exercises the vehicle detail panel by clicking its widgets and publishing messages, then reading
 * back rows, labels, highlights, camera and sounds. The fixture builds the panel in the stage's
 * scene. StartScreen then creates the row pool and initialises the panel with it, so it has to run
 * before a vehicle is browsed. Parked puts a vehicle with a view into a yard spot, and Browse
 * publishes the selection that opens the panel on the bus. From there the tests change parts, shop
 * room or arrows and expect the open rows to follow at once, with no reopening.
 */
#include "game/frame/ManageUI.h"
#include "game/frame/UIState.h"
#include "game/model/configs/PartsShopConfig.h"
#include "game/model/layout/YardSpotComponent.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/vehicles/IJunkVehicleView.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/model/vehicles/VehiclePart.h"
#include "game/rules/junkyard/DropVehicleInYardHandler.h"
#include "game/rules/junkyard/HighlightEntity.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/partsshop/PartsShopState.h"
#include "game/rules/player/BrowseJunkVehicleMessage.h"
#include "game/screens/vehicle/JunkVehicleDetailUI.h"
#include "game/screens/vehicle/JunkVehiclePartUI.h"
#include "game/screens/widgets/PartConditionUI.h"
#include "game/shared/SceneLoadMessage.h"
#include "game/world/yard/JunkVehicleBehavior.h"
#include "tests/game/world/support/WorldTestStage.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/mediator/Mediator.h"
#include "engine/rx/MessageBus.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace App::Tests {
namespace {

using AppData::Entities::JunkVehicle;
using AppData::Entities::VehiclePart;

// The vehicle panel with a row pool of hand-built rows, on the world test stage: real yard, parts
// department and select rule, recorded sounds. Vehicles stand in yard spots with views of their own.
class VehicleScreenTest : public ::testing::Test {
protected:
    // The panel gives its rows back while their pool still stands, as the UI scene's own teardown
    // does before its context (and the pool) goes.
    ~VehicleScreenTest() override { panel->Object().SetActive(false); }

    // Builds the panel's object tree by hand and fills the widget pointers the panel works with.
    // The panel is not initialised here: StartScreen does that, which lets a test prepare the
    // stage beforehand, as the arrow tests do with the parts department.
    VehicleScreenTest() {
        auto& scene = stage.Stage().Scene();
        auto& panelObject = scene.CreateObject("JunkVehiclePanel");
        panelObject.AddComponent<engine::core::RectTransform>();
        panel = &panelObject.AddComponent<JunkVehicleDetailUI>();
        panel->Type = GameUserInterfaceType::JunkVehicle;
        auto* under = &panelObject.GetTransform();
        panel->CloseButton = &Child("Close", under).AddComponent<engine::ui::Button>();
        panel->Container = &Child("Container", under).AddComponent<engine::core::RectTransform>();
        panel->VehicleName = &Child("Title", under).AddComponent<engine::ui::Text>();
        panel->Left = &Child("Left", under).AddComponent<engine::ui::Button>();
        panel->Right = &Child("Right", under).AddComponent<engine::ui::Button>();
        // Records each highlight message as an (id, on/off) pair in the order of arrival, so tests
        // can check the sequence as well as the end state.
        _highlights = stage.Stage().Bus.Receive<World::HighlightEntity>().Subscribe(
            [this](const World::HighlightEntity& highlight) { Highlights.emplace_back(highlight.Id, highlight.Highlight); });
    }

    engine::core::SceneObject& Child(const std::string& name, engine::core::Transform* parent) {
        return stage.Stage().Scene().CreateObject(name, parent);
    }
    Junkyard::JunkyardState& Yard() { return stage.Get<Junkyard::JunkyardState>(); }
    PartsShop::PartsShopState& Shop() { return stage.Get<PartsShop::PartsShopState>(); }
    UIState& Ui() { return stage.Get<UIState>(); }

    // Builds one row the way the pool asks for it. The scene owns the row's object, so the pool
    // receives the view as owned elsewhere. Init comes after the widget pointers are set, and
    // RowsMade goes up by one per call, which lets a test tell a new row from a reused one.
    engine::di::MadeView<JunkVehiclePartUI> MakeRow() {
        auto& row = stage.Stage().Scene().CreateObject("JunkVehiclePartUI");
        row.AddComponent<engine::core::RectTransform>();
        auto& view = row.AddComponent<JunkVehiclePartUI>();
        auto* under = &row.GetTransform();
        view.ProgressBar = &Child("ProgressBar", under).AddComponent<engine::ui::Slider>();
        view.ProgressBarLabel = &Child("ProgressLabel", under).AddComponent<engine::ui::Text>();
        view.Button = &Child("Button", under).AddComponent<engine::ui::Button>();
        auto& condition = Child("Condition", under);
        auto& conditionImage = condition.AddComponent<engine::ui::Image>();
        view.Condition = &condition.AddComponent<PartConditionUI>();
        view.Condition->ConditionImage = &conditionImage;
        // Gives the row one icon entry for each condition number 0 to 4, named "Condition-0" to
        // "Condition-4".
        for (int i = 0; i < 5; ++i) {
            view.Condition->Conditions.push_back(
                {"Condition-" + std::to_string(i), static_cast<AppData::ItemConditionType>(i)});
        }
        view.Icon = &Child("Icon", under).AddComponent<engine::ui::Image>();
        view.PartNameText = &Child("Name", under).AddComponent<engine::ui::Text>();
        view.PriceText = &Child("Price", under).AddComponent<engine::ui::Text>();
        view.Init(Shop(), stage.Get<GameSoundBehavior::Pool>());
        ++RowsMade;
        return engine::di::MadeView<JunkVehiclePartUI>::OwnedElsewhere(view);
    }

    // Creates the pool first because the panel's Init takes a reference to it. The panel has an
    // Init of its own with other parameters, so the base class's Init is called by its qualified
    // name, and before the panel's own.
    void StartScreen() {
        pool = std::make_unique<JunkVehiclePartUI::Pool>(
            stage.Stage().Container(), [this](engine::di::Container&) { return MakeRow(); });
        auto& sounds = stage.Get<GameSoundBehavior::Pool>();
        panel->ManageUI::Init(Ui(), stage.Get<CameraTarget>(), sounds, stage.Get<engine::tween::TweenManager>());
        panel->Init(stage.Get<engine::mediator::Mediator>(), Yard(), *pool, sounds, stage.Stage().Bus);
        Ui().ManageUI.push_back(panel);
    }
    // Raises the parts department upgrade by one level and then updates it. The tests that use the
    // arrows call this before StartScreen.
    void OpenPartsDepartment() {
        auto& upgrade = stage.Get<AppData::Configs::PartsShopConfig>().PartsDepartmentUpgrade;
        upgrade.IncreaseLevel();
        upgrade.Update();
    }

    // A "Pickup" with `parts` parts (Hood, Door1, Door2) and a view, in the yard spot at that index of
    // the yard's spots.
    std::shared_ptr<JunkVehicle> Parked(std::int64_t id, int spotIndex, int parts = 2) {
        auto vehicle = stage.Yard.Vehicle(id, 1000.0f, parts);
        // The view is spawned before the drop, so the vehicle already has one when it reaches its
        // spot; the arrow test reads the camera target from that view.
        stage.Get<JunkVehicleBehavior::Pool>().Spawn(vehicle);
        // The index is not checked, so it must lie within the yard's spots.
        YardSpotComponent& spot = *Yard().YardSpots[spotIndex];
        // Spots above the yard's level are opened for the test.
        if (!Yard().YardAvailableSpots.Contains(&spot)) {
            Yard().YardAvailableSpots.Add(&spot);
        }
        // An EXPECT rather than an ASSERT, because ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(stage.Send(Junkyard::Commands::DropVehicleInYardCommand(spot, vehicle)));
        return vehicle;
    }
    // Stands in for selecting a vehicle in the world. The tests read the panel straight after this
    // call, so they rely on the message being handled before Publish returns.
    void Browse(const std::shared_ptr<JunkVehicle>& vehicle) {
        stage.Stage().Bus.Publish(BrowseJunkVehicleMessage(vehicle));
    }
    std::vector<std::string> RowNames() const {
        std::vector<std::string> names;
        for (const auto* row : panel->Rows()) {
            names.push_back(row->PartNameText->GetText());
        }
        return names;
    }
    // Steps the stage once before counting the tap sounds. A test that goes on to look at the
    // recorded sounds calls this first.
    int Taps() {
        stage.Step();
        return stage.Played(GameSoundType::ButtonTap);
    }

    // Declared first and so destroyed last: the pool is built on this stage's container, and the
    // panel and rows live in its scene.
    WorldTestStage stage{{}, {}};
    JunkVehicleDetailUI* panel = nullptr;
    // Null until StartScreen has run.
    std::unique_ptr<JunkVehiclePartUI::Pool> pool;
    int RowsMade = 0;
    std::vector<std::pair<std::int64_t, bool>> Highlights;

private:
    // Declared after Highlights, so the subscription ends before the vector its callback writes to
    // is destroyed.
    engine::rx::Subscription _highlights;
};

TEST_F(VehicleScreenTest, ShowsTheTitleAndOneRowPerPartInTheVehiclesOrder) {
    StartScreen();
    auto vehicle = Parked(7, 0);
    vehicle->Year = 1967;
    vehicle->DisplayName = "Pickup";
    // Drops anything recorded while parking, so the check at the end sees just what browsing
    // published.
    Highlights.clear();

    Browse(vehicle);

    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(panel->ShownVehicle(), vehicle);
    EXPECT_EQ(panel->VehicleName->GetText(), "1967 Pickup");
    ASSERT_EQ(panel->Rows().size(), 2u);
    std::vector<std::string> expected;
    // The expected names come from walking the vehicle's own parts, so the comparison covers the
    // order of the rows and not just their contents.
    for (const auto& [name, part] : vehicle->Parts) {
        expected.push_back(part->DisplayName);
    }
    EXPECT_EQ(RowNames(), expected);
    for (const auto* row : panel->Rows()) {
        EXPECT_EQ(row->Object().GetTransform().Parent(), &panel->Container->Object().GetTransform());
        EXPECT_TRUE(row->Object().ActiveSelf());
        EXPECT_EQ(row->PriceText->GetText(), "$20");
        EXPECT_TRUE(row->PriceText->Object().ActiveSelf());
        // Nobody is taking a part yet, so a row shows its price and hides the progress bar.
        EXPECT_FALSE(row->ProgressBar->Object().ActiveSelf());
        EXPECT_EQ(row->Icon->Sprite(), row->Part->Icon);
        EXPECT_EQ(row->Condition->CurrentCondition, row->Part->Condition);
    }
    EXPECT_EQ(Highlights, (std::vector<std::pair<std::int64_t, bool>>{{7, true}}));
    // Opened from the world: the panel's own opening sound, no tap.
    EXPECT_EQ(Taps(), 0);
}

// A row's button needs two things at once: room in storage and a part nobody has reserved. Hood is
// free and follows the room on, off and on again, while Door1 stays disabled throughout because
// the manager holds it.
TEST_F(VehicleScreenTest, TheButtonsFollowTheStorageRoom) {
    StartScreen();
    auto vehicle = Parked(7, 0);
    Browse(vehicle);
    // Reserved after the panel has opened, so the existing row has to pick up the change.
    vehicle->ManagerReservePart("Door1");
    auto& canAdd = Shop().CanAddStorageItem;
    canAdd.Set(true);
    EXPECT_TRUE(panel->RowOf("Hood")->Button->Interactable());
    EXPECT_FALSE(panel->RowOf("Door1")->Button->Interactable());

    canAdd.Set(false);
    EXPECT_FALSE(panel->RowOf("Hood")->Button->Interactable());
    // Lack of room disables the button but leaves the price visible; it is a reservation that
    // hides the price.
    EXPECT_TRUE(panel->RowOf("Hood")->PriceText->Object().ActiveSelf());

    // Room coming back must not re-enable the row whose part is reserved.
    canAdd.Set(true);
    EXPECT_TRUE(panel->RowOf("Hood")->Button->Interactable());
    EXPECT_FALSE(panel->RowOf("Door1")->Button->Interactable());
}

// When several takers are flagged on one part, the label follows a fixed priority: customer, then
// player, then manager. With all three set it reads "Customer Removing Part"; with player and
// manager set it reads "Player Removing Part".
TEST_F(VehicleScreenTest, ARowSaysWhoIsTakingItsPartOff) {
    StartScreen();
    auto vehicle = Parked(7, 0);
    Browse(vehicle);
    // With room in storage, the reservation flags alone decide whether the button can be used.
    Shop().CanAddStorageItem.Set(true);
    auto* row = panel->RowOf("Hood");
    ASSERT_NE(row, nullptr);
    VehiclePart& part = *row->Part;
    const struct {
        bool Customer, Player, Manager;
        const char* Label;
    } cases[] = {
        {true, false, false, "Customer Removing Part"}, {false, true, false, "Player Removing Part"},
        {false, false, true, "Parts Bot Removing Part"}, {true, true, true, "Customer Removing Part"},
        {false, true, true, "Player Removing Part"},     {false, false, false, ""},
    };
    // One row goes through all the cases in turn, so each also checks that the previous label and
    // bar state were replaced. The last case clears the flags and expects the price and button
    // back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        part.TakenByCustomer.Set(c.Customer);
        part.TakenByPlayer.Set(c.Player);
        part.TakenByManager.Set(c.Manager);
        const bool reserved = c.Customer || c.Player || c.Manager;
        EXPECT_EQ(row->ProgressBarLabel->GetText(), c.Label);
        EXPECT_EQ(row->ProgressBar->Object().ActiveSelf(), reserved);
        EXPECT_EQ(row->PriceText->Object().ActiveSelf(), !reserved);
        EXPECT_EQ(row->Button->Interactable(), !reserved);
    }
    // The flags are clear by now and the bar is hidden, yet its value still follows the picking
    // progress.
    part.PickingProgress.Set(0.4f);
    EXPECT_FLOAT_EQ(row->ProgressBar->Value(), 0.4f);
}

TEST_F(VehicleScreenTest, ATakenPartLeavesTheListAndTheLastKeepsThePanelOpen) {
    StartScreen();
    auto vehicle = Parked(7, 0);
    vehicle->DisplayName = "Pickup";
    Browse(vehicle);
    // Kept as a copy, to compare with the title once the parts are gone.
    const std::string title = panel->VehicleName->GetText();
    auto* hoodRow = panel->RowOf("Hood");

    vehicle->RemovePart(*hoodRow->Part);
    EXPECT_EQ(panel->RowOf("Hood"), nullptr);
    // The row went back to the pool rather than being destroyed, so the old pointer can still be
    // read and shows a hidden object.
    EXPECT_FALSE(hoodRow->Object().ActiveSelf());
    ASSERT_EQ(panel->Rows().size(), 1u);

    // Removing the last part empties the list, but the panel stays open on the same vehicle with
    // its title unchanged.
    vehicle->RemovePart(*panel->RowOf("Door1")->Part);
    EXPECT_TRUE(panel->Rows().empty());
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(panel->VehicleName->GetText(), title);
}

TEST_F(VehicleScreenTest, TappingAReserveButtonQueuesThePartForThePlayer) {
    StartScreen();
    auto vehicle = Parked(7, 0);
    Browse(vehicle);
    auto* row = panel->RowOf("Hood");
    // The part is held on its own, so the later checks do not depend on what the row points to
    // after the tap.
    const auto part = row->Part;

    row->Button->OnClick.Invoke();

    EXPECT_TRUE(part->TakenByPlayer.Value());
    EXPECT_TRUE(Shop().PickingParts.Contains(part));
    EXPECT_EQ(row->ProgressBarLabel->GetText(), "Player Removing Part");
    EXPECT_FALSE(row->Button->Interactable());
    EXPECT_EQ(Taps(), 1);
    const auto& played = stage.Audio().Played();
    // Guards the back() call below, which is undefined on an empty list.
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back().SpatialBlend, 0.0f) << "the tap is heard wherever the camera is";
}

// The manager already holds Door1, so the vehicle turns the player's reservation down. The tap
// must then leave no trace: no flag, no queue entry, no new label and no sound.
TEST_F(VehicleScreenTest, AReservationTheVehicleRefusesChangesNothing) {
    StartScreen();
    auto vehicle = Parked(7, 0);
    Browse(vehicle);
    auto* row = panel->RowOf("Door1");
    const auto part = vehicle->ManagerReservePart("Door1");
    ASSERT_EQ(part, row->Part);
    // Counted after the manager's reservation, so that whatever it did to the queue is not blamed
    // on the tap.
    const int queued = Shop().PickingParts.Count();
    const std::string label = row->ProgressBarLabel->GetText();

    row->Button->OnClick.Invoke();

    EXPECT_FALSE(part->TakenByPlayer.Value());
    EXPECT_EQ(Shop().PickingParts.Count(), queued);
    EXPECT_EQ(row->ProgressBarLabel->GetText(), label);
    EXPECT_EQ(Taps(), 0);
}

// Left moves towards higher spot indices and Right towards lower ones. With vehicles in spots 0
// and 2, Left goes from 0 to 2 and Right goes back, while Right at 0 and Left at 2 stay where they
// are.
TEST_F(VehicleScreenTest, TheArrowsStepAlongTheOccupiedSpotsWithoutWrapping) {
    OpenPartsDepartment();
    StartScreen();
    auto first = Parked(7, 0);
    auto last = Parked(8, 2, 1);
    Browse(first);
    Highlights.clear();

    // Right on the first does nothing.
    panel->Right->OnClick.Invoke();
    EXPECT_EQ(panel->ShownVehicle(), first);

    // Left skips the empty spot between.
    panel->Left->OnClick.Invoke();
    EXPECT_EQ(panel->ShownVehicle(), last);
    EXPECT_EQ(RowNames().size(), 1u);
    // The old vehicle's highlight goes off before the new one's comes on. The list was cleared
    // before the first Right, so this also shows that the step that went nowhere published
    // nothing; the single tap below shows it was silent too.
    EXPECT_EQ(Highlights, (std::vector<std::pair<std::int64_t, bool>>{{7, false}, {8, true}}));
    EXPECT_EQ(Taps(), 1);
    const glm::vec3 view = last->JunkVehicleBehavior->ViewTransform().Position();
    // The camera aims 5 units short of the view in x and z and keeps its height: a view at (20, 0,
    // 30) gives a focus of (15, 0, 25).
    EXPECT_EQ(stage.Get<CameraTarget>().CameraFocus.Value(), glm::vec3(view.x - 5.0f, view.y, view.z - 5.0f));
    EXPECT_EQ(stage.Get<CameraTarget>().CameraZoom.Value(), 10);

    panel->Left->OnClick.Invoke();
    EXPECT_EQ(panel->ShownVehicle(), last);
    panel->Right->OnClick.Invoke();
    EXPECT_EQ(panel->ShownVehicle(), first);
}

TEST_F(VehicleScreenTest, AVehicleOnNoSpotMakesTheArrowsDoNothing) {
    OpenPartsDepartment();
    StartScreen();
    Parked(7, 0);
    // This vehicle is never dropped in the yard, so there is no place to step from. Another one is
    // parked in spot 0, so the arrows would have somewhere to go if they moved at all.
    auto loose = stage.Yard.Vehicle(9, 1000.0f, 1);
    Browse(loose);
    panel->Left->OnClick.Invoke();
    panel->Right->OnClick.Invoke();
    EXPECT_EQ(panel->ShownVehicle(), loose);
}

TEST_F(VehicleScreenTest, ClosingGivesTheRowsBackAndOpeningAgainRebuildsThem) {
    StartScreen();
    auto vehicle = Parked(7, 0, 3);
    Browse(vehicle);
    // A copy of the row list, because closing empties the panel's own while the rows themselves
    // live on in the pool.
    const auto rows = panel->Rows();
    ASSERT_EQ(rows.size(), 3u);
    Highlights.clear();

    panel->CloseButton->OnClick.Invoke();
    EXPECT_FALSE(panel->IsShown());
    EXPECT_EQ(panel->ShownVehicle(), nullptr);
    EXPECT_TRUE(panel->Rows().empty());
    for (const auto* row : rows) {
        EXPECT_FALSE(row->Object().ActiveSelf());
    }
    EXPECT_EQ(pool->NumActive(), 0u);
    EXPECT_EQ(Highlights, (std::vector<std::pair<std::int64_t, bool>>{{7, false}}));

    // Find yields a pointer to the stored part pointer, hence the two dereferences. The vehicle
    // changes while the panel is closed, so reopening has to read its parts afresh.
    vehicle->RemovePart(**vehicle->Parts.Find("Door1"));
    Browse(vehicle);
    EXPECT_EQ(panel->Rows().size(), 2u);
    // Three rows were made for the first opening and two are needed now; a panel that did not
    // reuse them would bring the count to 5.
    EXPECT_EQ(RowsMade, 3) << "the rows come from the pool again";
}

} // namespace
} // namespace App::Tests

namespace App::Tests {
namespace {

// The vehicle is parked as in the other tests, so the scene load message is the one thing that
// keeps the panel shut. It travels on the same bus the panel was initialised with.
TEST_F(VehicleScreenTest, AfterTheSceneLoadMessageThePanelNoLongerFollowsSelections) {
    StartScreen();
    auto vehicle = Parked(7, 0);
    stage.Stage().Bus.Publish(Quillaret::Common::SceneLoadMessage{});
    Browse(vehicle);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_EQ(panel->ShownVehicle(), nullptr);
}

} // namespace
} // namespace App::Tests

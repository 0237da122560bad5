/*
 * Plays the headless game from a late save and checks the panel that lists the parts of a yard
 * vehicle. A vehicle is picked either by sending the selection command or by touching the screen
 * where it stands, and the panel is read after some simulated time has passed. Taps on a row or on
 * the close button go through the UI driver. Their effect is then checked on both sides: in the
 * widgets, and in the game state resolved from the stage's container.
 */
#include "game/frame/UIState.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/model/vehicles/VehiclePart.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/partsshop/PartsShopState.h"
#include "game/rules/player/SelectJunkVehicleHandler.h"
#include "game/screens/vehicle/JunkVehicleDetailUI.h"
#include "game/screens/vehicle/JunkVehiclePartUI.h"
#include "game/world/CameraControlComponent.h"
#include "tests/game/scenario/HeadlessGame.h"
#include "tests/game/scenario/UiDriver.h"

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/mediator/Mediator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace App::scenario {
namespace {

// Serves both as the path of the panel and as the prefix for the widgets inside it.
constexpr const char* Panel = "RootCanvas/PanelContainer/JunkVehiclePanel";

// The late game of the shipped stage: the parts department is built and the yard is full of vehicles.
class VehicleScenarioTest : public ScenarioTest {
protected:
    VehicleScenarioTest() {
        _content = ShippedContent();
        std::ifstream save(std::string(std::getenv("JUNKYARD_SOURCE_DIR")) + "/tests/fixtures/headless/late-game.json");
        // The save is written before Start, so the game comes up in that state. The driver needs
        // the running game and is made last.
        WriteSave(std::string(std::istreambuf_iterator<char>(save), {}));
        game = &Start();
        driver = std::make_unique<UiDriver>(*game);
    }
    template <class T>
    T& Stage() {
        return game->StageContext()->Resolve<T>();
    }
    // Picks the yard's first vehicle as a tap on it does, and lets the panel slide in.
    std::shared_ptr<AppData::Entities::JunkVehicle> SelectFirstVehicle() {
        const auto& yard = Stage<Junkyard::JunkyardState>().JunkVehiclesInYard;
        EXPECT_GT(yard.Count(), 0);
        Player::Commands::SelectJunkVehicleCommand select;
        select.JunkVehicle = yard.At(0);
        // Sends the command directly, so these tests do not depend on where the camera looks. The
        // touch itself has a test of its own.
        EXPECT_TRUE(Stage<engine::mediator::Mediator>().Send(select));
        game->RunSeconds(0.6);
        return select.JunkVehicle;
    }
    // Gives the first row whose part nobody has reserved, or null when there is none, which the
    // callers assert on before using it.
    JunkVehiclePartUI* FreeRow(JunkVehicleDetailUI& panel, const JunkVehiclePartUI* besides = nullptr) const {
        for (JunkVehiclePartUI* row : panel.Rows()) {
            if (row != besides && !row->IsReserved()) {
                return row;
            }
        }
        return nullptr;
    }

    HeadlessGame* game = nullptr;
    std::unique_ptr<UiDriver> driver;
};

TEST_F(VehicleScenarioTest, ASelectedVehicleShowsItsPartsAndATapReservesOne) {
    const auto vehicle = SelectFirstVehicle();
    auto* panel = driver->Get<JunkVehicleDetailUI>(Panel);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->IsShown());
    EXPECT_EQ(panel->ShownVehicle(), vehicle);
    EXPECT_EQ(static_cast<int>(panel->Rows().size()), vehicle->Parts.Count());
    EXPECT_EQ(driver->Get<engine::ui::Text>(std::string(Panel) + "/Header/Title")->GetText(),
              std::to_string(vehicle->Year) + " " + vehicle->DisplayName);

    auto& shop = Stage<PartsShop::PartsShopState>();
    // Checked beforehand so that a full storage fails here with a clear message and not as a tap
    // without effect.
    ASSERT_TRUE(shop.CanAddStorageItem.Value()) << "the late game's storage has room";
    JunkVehiclePartUI* row = FreeRow(*panel);
    ASSERT_NE(row, nullptr);
    // Holds the part itself, so the checks after the tap do not depend on what the row shows by
    // then.
    const auto part = row->Part;
    ASSERT_TRUE(driver->Tap(row->Button->Object()));
    EXPECT_TRUE(part->TakenByPlayer.Value());
    EXPECT_TRUE(shop.PickingParts.Contains(part));
    EXPECT_EQ(row->ProgressBarLabel->GetText(), "Player Removing Part");
}

TEST_F(VehicleScenarioTest, ATapOnAPartSomebodyElseTakesReservesNothing) {
    SelectFirstVehicle();
    auto* panel = driver->Get<JunkVehicleDetailUI>(Panel);
    ASSERT_NE(panel, nullptr);
    JunkVehiclePartUI* row = FreeRow(*panel);
    ASSERT_NE(row, nullptr);
    const auto part = row->Part;
    // The parts bot gets there first.
    ASSERT_EQ(row->JunkVehicle->ManagerReservePart(part->Name), part);
    auto& shop = Stage<PartsShop::PartsShopState>();
    // Counted after the bot's reservation, so that a difference could only come from the tap.
    const int queued = shop.PickingParts.Count();

    // The row still accepts the tap. What must not happen is a reservation for the player, or any
    // change to the bot's.
    ASSERT_TRUE(driver->Tap(row->Button->Object()));
    EXPECT_FALSE(part->TakenByPlayer.Value());
    EXPECT_TRUE(part->TakenByManager.Value());
    EXPECT_EQ(shop.PickingParts.Count(), queued);
    EXPECT_EQ(row->ProgressBarLabel->GetText(), "Parts Bot Removing Part");
}

// A finger on a car standing in the yard, as a player picks one.
TEST_F(VehicleScenarioTest, ATapOnACarInTheYardShowsItsParts) {
    auto* panel = driver->Get<JunkVehicleDetailUI>(Panel);
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->IsShown());
    auto& camera = Stage<CameraControlComponent>();
    ASSERT_NE(camera.Camera, nullptr);
    // The first car the camera shows well inside the screen, clear of the heads-up bars.
    std::shared_ptr<AppData::Entities::JunkVehicle> tapped;
    glm::vec3 at{0.0f};
    for (const auto& vehicle : Stage<Junkyard::JunkyardState>().JunkVehiclesInYard) {
        ASSERT_NE(vehicle->BehaviorTransform, nullptr);
        // Aims one unit above the vehicle's origin, at its body rather than the ground.
        const glm::vec3 body = vehicle->BehaviorTransform->Position() + glm::vec3(0.0f, 1.0f, 0.0f);
        at = camera.Camera->WorldToScreenPoint(body);
        // A positive z means in front of the camera. A car at x 100 is passed over, one at x 500
        // and y 900 is taken, and the break keeps its point in `at` for the touch.
        if (at.z > 0.0f && at.x > 150.0f && at.x < 930.0f && at.y > 500.0f && at.y < 1400.0f) {
            tapped = vehicle;
            break;
        }
    }
    ASSERT_NE(tapped, nullptr) << "no car in view";
    // Pressing and releasing at the same point makes this a tap and not a drag of the camera.
    driver->Press({at.x, at.y});
    driver->Release({at.x, at.y});
    game->RunSeconds(0.6);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(panel->ShownVehicle(), tapped);
}

TEST_F(VehicleScenarioTest, TheCloseButtonGivesTheRowsBack) {
    SelectFirstVehicle();
    auto* panel = driver->Get<JunkVehicleDetailUI>(Panel);
    ASSERT_NE(panel, nullptr);
    // Makes sure that there are rows to give back, since the empty list after closing would prove
    // nothing otherwise.
    ASSERT_FALSE(panel->Rows().empty());
    ASSERT_TRUE(driver->Tap(std::string(Panel) + "/Header/CloseButton"));
    EXPECT_FALSE(panel->IsShown());
    EXPECT_TRUE(panel->Rows().empty());
    EXPECT_EQ(panel->ShownVehicle(), nullptr);
}

} // namespace
} // namespace App::scenario

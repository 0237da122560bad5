/*
 * Follows one barn find offer through the whole headless game. Commands sent to the mediator bring
 * the offer to the available state, then taps on the heads-up button and the accept button do the
 * rest. The outcome is read both from the rules' state and from the UI objects, so a break between
 * the two shows up here.
 */
#include "game/frame/ManageUI.h"
#include "game/frame/UIState.h"
#include "game/model/places/BarnFindAD.h"
#include "game/rules/barnfind/AddBarnFindHandler.h"
#include "game/rules/barnfind/BarnFindState.h"
#include "game/rules/barnfind/UpdateBarnFindHandler.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/screens/barnfind/BarnFindUI.h"
#include "tests/game/scenario/HeadlessGame.h"
#include "tests/game/scenario/UiDriver.h"

#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/mediator/Mediator.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace App::scenario {
namespace {

using AppData::Entities::BarnFindAD;
using AppData::Entities::BarnFindType;

constexpr const char* Button = "RootCanvas/BarnFindButton";
constexpr const char* Panel = "RootCanvas/PanelContainer/BarnFindPanel";

// A new game of the shipped stage; the offer is made and brought to the yard by the rules' commands.
class BarnFindScenarioTest : public ScenarioTest {
protected:
    // The driver is made last because it works on the game that Start returns.
    BarnFindScenarioTest() {
        _content = ShippedContent();
        game = &Start();
        driver = std::make_unique<UiDriver>(*game);
    }
    template <class T>
    T& Stage() {
        return game->StageContext()->Resolve<T>();
    }
    // An offer whose truck has arrived: the first one of the stage, or a new one.
    std::shared_ptr<BarnFindAD> Arrived() {
        // A command is sent for a new offer just when the list is empty, so the test holds whether
        // or not the stage begins with one. An offer in a state other than Enroute is returned as
        // it stands, and the test's own check on Available catches it.
        auto& finds = Stage<BarnFind::BarnFindState>().BarnFinds;
        auto& mediator = Stage<engine::mediator::Mediator>();
        std::shared_ptr<BarnFindAD> offer =
            finds.Count() > 0 ? finds.At(0) : mediator.Send(BarnFind::Commands::AddBarnFindCommand{});
        EXPECT_NE(offer, nullptr);
        if (offer != nullptr && offer->State.Value() == BarnFindType::Enroute) {
            mediator.Send(BarnFind::Commands::UpdateBarnFindCommand(offer->Id, BarnFindType::Available));
        }
        game->RunFrames(1);
        return offer;
    }
    // A missing object and one under an inactive parent both count as not visible.
    bool Visible(const char* path) const {
        auto* object = driver->Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }

    HeadlessGame* game = nullptr;
    std::unique_ptr<UiDriver> driver;
};

TEST_F(BarnFindScenarioTest, AnOfferShowsItsButtonAndAcceptingTowsTheVehicleIn) {
    EXPECT_FALSE(Visible(Button));
    const auto offer = Arrived();
    ASSERT_NE(offer, nullptr);
    ASSERT_EQ(offer->State.Value(), BarnFindType::Available);
    // Kept from before the acceptance, so the yard can be searched for this very vehicle
    // afterwards.
    const auto vehicle = offer->JunkVehicle;
    ASSERT_TRUE(Visible(Button));

    ASSERT_TRUE(driver->Tap(Button));
    // Game time passes between the tap and the checks, so the panel is not judged in the frame of
    // the tap.
    game->RunSeconds(0.6);
    auto* panel = driver->Get<ManageUI>(Panel);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_TRUE(Visible("RootCanvas/PanelContainer/BarnFindPanel/Body/Offer"));
    const auto* name = driver->Get<engine::ui::Text>(std::string(Panel) + "/Body/Offer/VehicleNameText");
    EXPECT_EQ(name->GetText(), std::to_string(vehicle->Year) + " " + vehicle->DisplayName);

    ASSERT_TRUE(driver->Tap(std::string(Panel) + "/Body/Offer/AcceptButton"));
    EXPECT_EQ(offer->State.Value(), BarnFindType::Accepted);
    EXPECT_TRUE(Stage<Junkyard::JunkyardState>().JunkVehiclesInYard.Contains(vehicle));
    EXPECT_FALSE(panel->IsShown());
    EXPECT_FALSE(Visible(Button));
}

} // namespace
} // namespace App::scenario

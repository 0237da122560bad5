/*
 * Spawns customers and cars from the loaded templates and checks the state in which the pool hands
 * them over, both on a first visit and when an object is used again. The tests build a record with
 * NewCustomer and pass it to Arrive, which adds it to the customer state and returns the agent the
 * manager holds for that id. Anything the agent should pick up while spawning has to be on the
 * record before Arrive. The fixture owns the stage, so each test runs in its own world.
 */
#include "game/model/places/CustomerVehicle.h"
#include "game/world/CustomerComponent.h"
#include "game/world/customers/CustomerVehicleComponent.h"
#include "tests/game/world/customers/CustomerVisitTestStage.h"

#include "engine/bt/TreeRunner.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace App::Tests {
namespace {

class CustomerTemplatesTest : public ::testing::Test {
protected:
    CustomerVisitTestStage stage;
};

TEST_F(CustomerTemplatesTest, TheShippedCustomerHasFiguresATreeWithEveryActivityBoundAndAHomeOnTheWalkway) {
    auto customer = stage.NewCustomer(false);
    CustomerComponent& agent = stage.Arrive(customer);
    // With a single model, the count of exactly one shown figure would pass without any choice
    // having been made.
    ASSERT_GE(agent.Models.size(), 2u);
    int shown = 0;
    for (engine::core::SceneObject* model : agent.Models) {
        ASSERT_NE(model, nullptr);
        auto* animator = model->GetComponent<engine::render::Animator>();
        ASSERT_NE(animator, nullptr) << model->Name();
        EXPECT_TRUE(animator->HasParameter("walk"));
        EXPECT_TRUE(animator->HasParameter("use"));
        shown += model->ActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(shown, 1) << "one figure per customer object";
    ASSERT_NE(agent.Tree(), nullptr);
    EXPECT_TRUE(agent.Tree()->GetBlackboard().Unbound().empty());
    for (ICustomerAI* errand :
         {agent.CustomerPartPickAI, agent.CustomerPartCheckoutAI, agent.CustomerPartsDepartmentAI,
          agent.CustomerRentToolAI, agent.CustomerReturnToolAI}) {
        EXPECT_NE(errand, nullptr);
    }
    EXPECT_NE(agent.CustomerParkingAI, nullptr);
    EXPECT_NE(agent.CustomerParkingPartsShopAI, nullptr);
    // The null checks alone would still pass if the template wired one parking component into both
    // fields.
    EXPECT_NE(agent.CustomerParkingAI, agent.CustomerParkingPartsShopAI);
    EXPECT_EQ(agent.Home, glm::vec3(-30.0f, 0.0f, 12.0f)) << "the stage's customer spawn point";
}

TEST_F(CustomerTemplatesTest, ACarShowsOneModelPaintedInItsColourOnlyWhereTheMaterialIsACarMaterial) {
    auto customer = stage.NewCustomer(true);
    // Set before Arrive so the car spawns with it. Quarters are exact in binary floating point, so
    // the equality checks below need no tolerance.
    customer->CustomerVehicle->Color = engine::math::Color{0.25f, 0.5f, 0.75f, 1.0f};
    CustomerComponent& agent = stage.Arrive(customer);
    ASSERT_NE(agent.CustomerVehicle, nullptr);
    CustomerVehicleComponent& car = *agent.CustomerVehicle;
    ASSERT_GE(car.CarModels.size(), 2u);
    int shown = 0;
    for (engine::core::SceneObject* model : car.CarModels) {
        shown += model->ActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(shown, 1);
    ASSERT_NE(car.Renderer(), nullptr);
    std::vector<engine::render::MeshRenderer*> renderers;
    car.Renderer()->GetComponentsInChildren(true, renderers);
    int painted = 0;
    for (engine::render::MeshRenderer* renderer : renderers) {
        // Reset per renderer: of three materials where the first and third have "Car" in their
        // names, only the first must match, and painted grows by 1.
        bool firstCar = true;
        for (const auto& material : renderer->Materials) {
            const bool isCar = material.Name.find("Car") != std::string::npos;
            if (isCar && firstCar) {
                EXPECT_EQ(material.Color, customer->CustomerVehicle->Color) << material.Name;
                ++painted;
                firstCar = false;
            } else {
                EXPECT_NE(material.Color, customer->CustomerVehicle->Color) << material.Name;
            }
        }
    }
    EXPECT_GE(painted, 2) << "the body and the roof";
    EXPECT_EQ(car.Home, customer->CustomerVehicle->SpawnPosition);
}

TEST_F(CustomerTemplatesTest, AWarmCustomerObjectStartsItsNextVisitFromTheTopOfItsTree) {
    auto first = stage.NewCustomer(false);
    CustomerComponent& agent = stage.Arrive(first);
    stage.Steps(10);
    stage.Send(Customers::Commands::RemoveCustomerCommand(first));
    // The reference stays usable after the removal because the object is switched off and kept by
    // the pool, not destroyed.
    EXPECT_FALSE(agent.Object().ActiveSelf());
    EXPECT_FALSE(agent.IsSpawned());

    auto second = stage.NewCustomer(false);
    CustomerComponent& again = stage.Arrive(second);
    EXPECT_EQ(&again, &agent) << "the pool hands the same object out again";
    EXPECT_EQ(again.Id, second->Id);
    // A figure left where the first visit broke off would fail here.
    EXPECT_LT(glm::distance(again.Figure().GetTransform().Position(), again.Home), 0.01f);
    ASSERT_TRUE(stage.UntilHome(second, 60));
}

} // namespace
} // namespace App::Tests

/*
 * Checks how the forklift, the tow truck, the crusher and the scrap cube take their figures from
 * the service area upgrades. A test builds a JobsTestContext, changes an upgrade asset where it
 * needs to, creates the machine through its factory and reads the derived values back. Speed is
 * written to the asset before the factory runs, while the crusher is also checked after a purchase
 * made during its life.
 */
#include "tests/game/model/jobs/JobsTestContext.h"

#include <gtest/gtest.h>

namespace AppData::Entities::Tests {
namespace {

// Makes a machine's speed property worth `value` at level 0.
void SetSpeed(const UpgradeRef& machine, float value) {
    auto property = std::const_pointer_cast<UpgradePropertySO>(machine->Properties.at(0));
    property->StartValue = value;
}

TEST(ServiceMachinesTest, AForkliftMovesFasterAndLiftsQuickerWithItsSpeed) {
    // The rows fit a travel speed of 10 x speed and an animation time of 6 - 3 x speed, both with
    // a floor of 0.1. Speed 2.5 gives 25 and -1.5 seconds, raised to 0.1; speed 0 gives 6 seconds
    // and a travel speed raised to 0.1.
    struct Case {
        float Speed;
        float TravelSpeed;
        float AnimationSeconds;
    };
    // Fast enough to reach zero, the movements still take a tenth of a second.
    for (const Case& c : {Case{1.0f, 10.0f, 3.0f}, Case{1.5f, 15.0f, 1.5f}, Case{2.5f, 25.0f, 0.1f},
                          Case{0.0f, 0.1f, 6.0f}}) {
        JobsTestContext context;
        SetSpeed(context.Configs.Assets.ServiceArea->Forklifts[0], c.Speed);
        auto forklift = context.Get<ForkLift::Factory>().Create(context.Configs.Upgrade("Forklift1"));
        EXPECT_FLOAT_EQ(forklift->TravelSpeed.Value(), c.TravelSpeed) << c.Speed;
        EXPECT_FLOAT_EQ(forklift->AnimationSpeed, c.AnimationSeconds) << c.Speed;
    }
}

TEST(ServiceMachinesTest, AForkliftIsIdleExactlyWhileItHoldsNoJob) {
    JobsTestContext context;
    auto forklift = context.Get<ForkLift::Factory>().Create(context.Configs.Upgrade("Forklift1"));
    EXPECT_EQ(forklift->Name, "Forklift1");
    EXPECT_TRUE(forklift->IsIdle);
    // A bare JobBase is enough, because idleness depends on whether a job is held and not on what
    // it contains.
    forklift->Job.Set(std::make_shared<JobBase>());
    EXPECT_FALSE(forklift->IsIdle);
    forklift->Job.Set(nullptr);
    EXPECT_TRUE(forklift->IsIdle);
}

TEST(ServiceMachinesTest, ATowTruckStartsIdleWithItsUpgradesSpeed) {
    JobsTestContext context;
    SetSpeed(context.Configs.Assets.ServiceArea->TowTrucks[0], 1.2f);
    auto truck = context.Get<TowTruck::Factory>().Create(context.Configs.Upgrade("TowTruck1"));
    EXPECT_EQ(truck->Name, "TowTruck1");
    EXPECT_FLOAT_EQ(truck->TravelSpeed.Value(), 12.0f);
    EXPECT_EQ(truck->DistanceTraveled.Value(), 0.0f);
    // Unlike the forklift, an idle tow truck still holds a job object, one without a vehicle, so a
    // null check on Job does not tell whether it is idle.
    ASSERT_NE(truck->Job, nullptr);
    EXPECT_TRUE(truck->IsIdle());
    EXPECT_EQ(truck->Job->JunkVehicle, nullptr);
}

TEST(ServiceMachinesTest, ACrusherFollowsItsTimingsAndTakesDeliveriesAtItsDropOff) {
    JobsTestContext context;
    auto crusher = context.MakeCrusher("Crusher2", glm::vec3(50.0f, 0.0f, 0.0f));
    EXPECT_EQ(crusher->Name, "Crusher2");
    EXPECT_TRUE(crusher->IsIdle());
    const auto& config = context.Get<Configs::ServiceAreaConfig>();
    EXPECT_FLOAT_EQ(crusher->CrusherSeconds, config.CrusherSecondsOf("Crusher2").Value());
    EXPECT_FLOAT_EQ(crusher->CrusherRetractSeconds, config.CrusherRetractSecondsOf("Crusher2").Value());
    // Pins the starting value, so that the drop after the purchase is measured against a known
    // number.
    EXPECT_FLOAT_EQ(crusher->CrusherSeconds, 2.5f);

    // A purchase of the crusher's upgrade reaches the crusher at once.
    context.Configs.Buy("Crusher2");
    EXPECT_FLOAT_EQ(crusher->CrusherSeconds, config.CrusherSecondsOf("Crusher2").Value());
    EXPECT_LT(crusher->CrusherSeconds, 2.5f);

    auto& earlier = context.Marker("Earlier", glm::vec3(0.0f));
    auto& cube = context.Marker("Cube", glm::vec3(-3.0f, 2.0f, 1.0f));
    cube.SetLocalScale(glm::vec3(2.0f));
    ASSERT_TRUE(crusher->PlaceInLoadingArea(earlier));
    ASSERT_TRUE(crusher->PlaceInLoadingArea(cube));
    EXPECT_EQ(cube.Parent(), crusher->DropOff);
    // The later delivery goes in front of the earlier one: it becomes the first child, moves to
    // the drop-off's position and keeps its own scale.
    EXPECT_EQ(cube.SiblingIndex(), 0u);
    EXPECT_EQ(cube.Position(), crusher->DropOff->Position());
    EXPECT_EQ(cube.LocalScale(), glm::vec3(2.0f));

    // Without a drop-off the delivery is refused with false.
    crusher->DropOff = nullptr;
    EXPECT_FALSE(crusher->PlaceInLoadingArea(cube));
}

TEST(ServiceMachinesTest, AScrapCubeIsWorthATenthOfTheVehicle) {
    JobsTestContext context;
    auto vehicle = context.Vehicle(500, 0, 12345.0f);
    auto cube = context.Get<ScrapCube::Factory>().Create(*vehicle);
    EXPECT_FLOAT_EQ(cube->ScrapValue, 1234.5f);
    EXPECT_EQ(cube->Name, "ScrapCube" + std::to_string(cube->Id));
    EXPECT_EQ(cube->SourceCrusher, nullptr);
}

} // namespace
} // namespace AppData::Entities::Tests

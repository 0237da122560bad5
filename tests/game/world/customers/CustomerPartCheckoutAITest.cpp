/*
 * Runs the checkout errand to its end and checks the money, the sold count, the notification and
 * the sound. The parts to pay for come from the customer's Pick errand, whose CollectedParts the
 * checkout reads and then empties.
 */
#include "game/rules/junkyard/JunkyardState.h"
#include "game/shared/Consts.h"
#include "tests/game/world/customers/ErrandTestStage.h"

#include <gtest/gtest.h>

namespace App::Tests {
namespace {

TEST(CustomerPartCheckoutAITest, PaysEachPartAndShowsTheSumInLightGreen) {
    ErrandTestStage stage;
    const auto vehicle = stage.World.Yard.Vehicle(99, 1000.0f, 2);
    auto first = vehicle->AvailableParts().at(0);
    auto second = vehicle->AvailableParts().at(1);
    // Fixed values make the sum predictable: 500 + 750 = 1250, shown as 1,250.
    first->Value = 500.0f;
    second->Value = 750.0f;
    auto& desk = stage.CheckoutDesk();
    const auto line = stage.Line(desk);
    EXPECT_FALSE(stage.Checkout->CanGetInLine(line));
    stage.Pick->CollectedParts = {first, second};
    EXPECT_TRUE(stage.Checkout->CanGetInLine(line));
    EXPECT_FLOAT_EQ(stage.Checkout->CollectedPartsValue(), 1250.0f);
    const float money = stage.Money();
    const int sold = stage.Yard().CheckoutPartsSold.Value();

    stage.Checkout->TakeItem(desk.SpeedSeconds());
    const int steps = stage.StepsUntilDone(*stage.Checkout);
    // At 90 steps a second, adding 0.5 before the cast rounds to the nearest whole step.
    EXPECT_NEAR(steps, static_cast<int>(desk.SpeedSeconds() * 90.0f + 0.5f), 1);

    EXPECT_FLOAT_EQ(stage.Money(), money + 1250.0f);
    EXPECT_EQ(stage.Yard().CheckoutPartsSold.Value(), sold + 2);
    EXPECT_TRUE(stage.Pick->CollectedParts.empty());
    EXPECT_EQ(stage.World.Played(GameSoundType::CustomerPaid), 1);
    const auto texts = stage.Notifications();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->Text(), "<sprite index=44> +1,250");
    EXPECT_EQ(texts[0]->Color(), Consts::Colors::LightGreen);
    EXPECT_FLOAT_EQ(texts[0]->DisplaySeconds(), 4.0f);
    // Payment emptied the collected parts, so the customer can't line up to pay again.
    EXPECT_FALSE(stage.Checkout->CanGetInLine(line));
}

TEST(CustomerPartCheckoutAITest, NothingToPaySendsShowsAndPlaysNothing) {
    ErrandTestStage stage;
    auto& desk = stage.CheckoutDesk();
    const float money = stage.Money();
    stage.Checkout->TakeItem(desk.SpeedSeconds());
    // A positive step count shows that the service ran, so the unchanged money below isn't due to
    // one that never started.
    ASSERT_GT(stage.StepsUntilDone(*stage.Checkout), 0);
    EXPECT_FLOAT_EQ(stage.Money(), money);
    EXPECT_EQ(stage.Yard().CheckoutPartsSold.Value(), 0);
    EXPECT_TRUE(stage.Notifications().empty());
    EXPECT_EQ(stage.World.Played(GameSoundType::CustomerPaid), 0);
}

} // namespace
} // namespace App::Tests

/*
 * Pins the text for a rate per minute: from 1 up a whole count with halves going to the even
 * number, below 1 the time per unit, so 0.01 means 100 minutes and reads "1/2hr".
 */
#include "game/shared/GameCalc.h"

#include <gtest/gtest.h>

namespace App {
namespace {

TEST(GameCalcTest, RateTexts) {
    const std::vector<std::pair<float, std::string>> cases = {
        {0.0f, "0/min"},   {1.0f, "1/min"},  {0.9f, "1/1mins"},      {0.5f, "1/2mins"},
        {0.4f, "1/3mins"}, {0.01f, "1/2hr"}, {0.016f, "1/1hr"},      {1.5f, "2/min"},
        {2.5f, "2/min"},   {3.5f, "4/min"},  {1234.0f, "1,234/min"}, {0.0001f, "1/167hr"},
    };
    for (const auto& [rate, text] : cases) {
        EXPECT_EQ(GameCalc::DisplayUnitsPerMin(rate), text) << rate;
    }
}

} // namespace
} // namespace App

// What the tutorial checks before it starts: a scene that lacks anything its steps point at gets no
// tutorial at all, rather than one that stops halfway with the heads-up bar hidden.

#include "game/frame/UIState.h"
#include "game/guided/tutorial/UI_Tutorial_Panel.h"
#include "game/model/assets/TutorialSO.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace App {
namespace {

bool Lists(const std::vector<std::string>& missing, const std::string& name) {
    return std::find(missing.begin(), missing.end(), name) != missing.end();
}

TEST(TutorialGuardsTest, AnEmptySceneLacksEveryTarget) {
    const UIState ui(UIState::ClickAreas{});
    AppData::TutorialSO tutorial;
    tutorial.Sequences.push_back({"Tutorial_Intro", 0, {}});
    const auto missing = UI_Tutorial_Panel::MissingTargets(ui, &tutorial);
    for (const char* name : {"click area ServiceArea", "click area Advertising", "click area Yard", "panel ServiceArea",
                             "panel Advertising", "panel Marketplace", "panel Yard", "panel BarnFind",
                             "heads-up button BarnFind", "heads-up button Marketplace", "barn-find accept button",
                             "marketplace refresh button"}) {
        EXPECT_TRUE(Lists(missing, name)) << name;
    }
    EXPECT_FALSE(Lists(missing, "tutorial sequences"));
}

TEST(TutorialGuardsTest, ATutorialWithoutSequencesCannotRun) {
    const UIState ui(UIState::ClickAreas{});
    const AppData::TutorialSO empty;
    EXPECT_TRUE(Lists(UI_Tutorial_Panel::MissingTargets(ui, &empty), "tutorial sequences"));
    EXPECT_TRUE(Lists(UI_Tutorial_Panel::MissingTargets(ui, nullptr), "tutorial sequences"));
}

} // namespace
} // namespace App

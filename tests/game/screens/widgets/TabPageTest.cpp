#include "game/screens/widgets/TabPageUI.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <gtest/gtest.h>

namespace App {
namespace {

using engine::core::SceneObject;

// Two tabs of one group, each showing its own page.
TEST(TabPageTest, EachPageShowsExactlyWhileItsTabIsOn) {
    engine::core::Scene scene{"UI"};
    SceneObject& tabs = scene.CreateObject("Tabs");
    auto& group = tabs.AddComponent<engine::ui::ToggleGroup>();
    SceneObject* pages[2] = {&scene.CreateObject("FirstPage"), &scene.CreateObject("SecondPage")};
    engine::ui::Toggle* toggles[2] = {};
    for (int i = 0; i < 2; ++i) {
        SceneObject& tab = scene.CreateObject("Tab", &tabs.GetTransform());
        toggles[i] = &tab.AddComponent<engine::ui::Toggle>();
        toggles[i]->SetIsOnWithoutNotify(i == 0);
        toggles[i]->SetGroup(&group);
        // The toggle on the tab's own object, as the templates have it.
        auto& page = tab.AddComponent<TabPageUI>();
        page.Page = pages[i];
        page.Init();
        EXPECT_EQ(page.Tab, toggles[i]);
    }
    EXPECT_TRUE(pages[0]->ActiveSelf());
    EXPECT_FALSE(pages[1]->ActiveSelf());

    toggles[1]->SetIsOn(true);
    EXPECT_FALSE(pages[0]->ActiveSelf());
    EXPECT_TRUE(pages[1]->ActiveSelf());
}

} // namespace
} // namespace App

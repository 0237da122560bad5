/*
 * Checks two pieces of UI start-up: filling the shared UI state from scene components, and cutting
 * several event systems down to one. In the first part the components are built in code, given a
 * type and handed over directly, so the rules for duplicates can be seen without loading a scene.
 * In the second part real scene loads go through a scene manager, the fix runs once over what is
 * loaded, and the result is read after one more scene update. Log lines are compared as well,
 * since a removal has to be reported.
 */
#include "game/frame/CollectUISceneObjectsSystem.h"
#include "game/frame/EventSystemFix.h"
#include "game/frame/ManageUI.h"
#include "game/frame/ManagementClickAreaBehavior.h"
#include "game/frame/UIState.h"
#include "game/shared/FeatureLogger.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Log.h"
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

namespace App {
namespace {

using Quillaret::Common::FeatureLogger;
using Quillaret::Common::FeatureLoggingLevel;

// Works for any component with an assignable Type. The reference points into the scene, so the
// tests declare the scene before whatever keeps such pointers.
template <class T>
T& Add(engine::core::Scene& scene, const std::string& name, GameUserInterfaceType type) {
    auto& component = scene.CreateObject(name).AddComponent<T>();
    component.Type = type;
    return component;
}

TEST(UIStateTest, KeysTheWorldAreasByTypeAndRefusesTwoOfOneType) {
    engine::core::Scene scene{"Stage"};
    auto& yard = Add<ManagementClickAreaBehavior>(scene, "YardArea", GameUserInterfaceType::Yard);
    auto& parking = Add<ManagementClickAreaBehavior>(scene, "ParkingArea", GameUserInterfaceType::Parking);
    UIState state({&yard, &parking});
    EXPECT_EQ(state.ManageClickAreas.at(GameUserInterfaceType::Yard), &yard);
    EXPECT_EQ(state.CurrentManageUI.Value(), GameUserInterfaceType::None);
    EXPECT_FALSE(state.PlayerTouchActive.Value());

    auto& second = Add<ManagementClickAreaBehavior>(scene, "OtherYard", GameUserInterfaceType::Yard);
    try {
        // The first area is passed again beside a second one of the same type, so the clash arises
        // inside the constructor. The message must name both scene objects, in the order they were
        // given.
        UIState broken({&yard, &second});
        FAIL() << "two areas of one type were accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("YardArea and OtherYard"), std::string::npos)
            << error.what();
    }
}

TEST(CollectUISceneObjectsSystemTest, FirstButtonOfATypeWinsAndPanelsAreAddedOnce) {
    engine::core::Scene scene{"UI"};
    UIState state({});
    CollectUISceneObjectsSystem system(state);
    auto& money = Add<TargetItemUI>(scene, "Money", GameUserInterfaceType::Money);
    auto& otherMoney = Add<TargetItemUI>(scene, "Money2", GameUserInterfaceType::Money);
    auto& cards = Add<TargetItemUI>(scene, "Cards", GameUserInterfaceType::Cards);
    // Three buttons of two types go in. Both money buttons share one key, so the count is 2 and
    // the lookup still returns the address of the first.
    system.AddTargetItems({&money, &otherMoney, &cards});
    EXPECT_EQ(state.TargetItems.Count(), 2);
    EXPECT_EQ(*state.TargetItems.Find(GameUserInterfaceType::Money), &money);

    auto& yard = Add<ManageUI>(scene, "YardPanel", GameUserInterfaceType::Yard);
    auto& options = Add<ManageUI>(scene, "Options", GameUserInterfaceType::Options);
    system.AddManageUIItems({&yard});
    // This batch overlaps the previous one. The yard panel must not be listed twice, and the list
    // keeps the order of first arrival.
    system.AddManageUIItems({&yard, &options});
    EXPECT_EQ(state.ManageUI, (std::vector<ManageUI*>{&yard, &options}));
}

class EventSystemFixTest : public ::testing::Test {
protected:
    // The tag marks the system to keep. Object names differ from it, so a match by name would not
    // pass.
    engine::ui::EventSystem& AddSystem(engine::core::Scene& scene, const std::string& name, bool tagged) {
        auto& object = scene.CreateObject(name);
        if (tagged) {
            object.SetTag("EventSystem");
        }
        return object.AddComponent<engine::ui::EventSystem>();
    }
    // A load finishes over scene updates, so the loop keeps updating until the operation is done.
    // The build callback fills the scene, and additive mode keeps scenes loaded earlier.
    void Load(const std::string& name, std::function<void(engine::core::Scene&)> build) {
        _scenes.RegisterScene(name, std::move(build));
        auto operation = _scenes.LoadScene(name, engine::core::LoadSceneMode::Additive);
        while (!operation->IsDone()) {
            _scenes.Update({});
        }
    }
    // Updates once before searching, so that removals requested by the fix have gone through and
    // are not counted as survivors.
    std::vector<std::string> Survivors() {
        _scenes.Update({});
        std::vector<engine::ui::EventSystem*> systems;
        _scenes.FindComponentsOfType<engine::ui::EventSystem>(false, systems);
        std::vector<std::string> names;
        for (auto* system : systems) {
            names.push_back(system->Object().Name());
        }
        return names;
    }
    engine::core::SceneManager _scenes;
    FeatureLogger _logger{"EventSystemFix", FeatureLoggingLevel::Warning};
};

TEST_F(EventSystemFixTest, KeepsTheTaggedEventSystemAndDeletesTheOthers) {
    Load("Stage", [this](engine::core::Scene& scene) { AddSystem(scene, "StageEvents", false); });
    Load("UI", [this](engine::core::Scene& scene) { AddSystem(scene, "UIEvents", true); });
    engine::io::ScopedLogCapture capture;
    EventSystemFix fix;
    fix.Init(_logger, _scenes);
    EXPECT_EQ(Survivors(), std::vector<std::string>{"UIEvents"});
    // The part before the first colon is the logger's name from the fixture, the rest is the
    // message. Comparing the whole list also proves that nothing else was warned about.
    EXPECT_EQ(capture.Lines(engine::io::LogChannel::Warning),
              std::vector<std::string>{
                  "EventSystemFix: [EventSystemFix] deleted duplicate EventSystem StageEvents"});
}

TEST_F(EventSystemFixTest, WithNoneTaggedKeepsTheFirstSoTheUIStillHasInput) {
    Load("Stage", [this](engine::core::Scene& scene) {
        AddSystem(scene, "First", false);
        AddSystem(scene, "Second", false);
    });
    engine::io::ScopedLogCapture capture;
    EventSystemFix fix;
    fix.Init(_logger, _scenes);
    EXPECT_EQ(Survivors(), std::vector<std::string>{"First"});
    // One system is deleted but two warnings are written, while the same single deletion beside a
    // tagged system writes one.
    EXPECT_EQ(capture.Lines(engine::io::LogChannel::Warning).size(), 2u);
}

} // namespace
} // namespace App

// The shipped first stage, booted headless on the real content: its counters, the tutorial's camera
// targets and the outlines of its management click areas.

#include "game/composition/GameHost.h"
#include "game/frame/ManagementClickAreaBehavior.h"
#include "game/frame/UIState.h"
#include "game/model/layout/SceneMarkers.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/tutorial/TutorialFocusEntity.h"
#include "game/rules/tutorial/TutorialState.h"
#include "game/world/feedback/OutlineHelper.h"
#include "game/world/yard/YardCounterComponents.h"
#include "tests/support/TempFolder.h"

#include "engine/app/HeadlessDriver.h"
#include "engine/compose/SceneContexts.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/io/FakeHttpTransport.h"
#include "engine/io/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/TextLabel3D.h"
#include "engine/runtime/Engine.h"
#include "engine/time/DateTime.h"
#include "engine/time/FakeClock.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace App::Tests {
namespace {

// Boots the whole game without a display on its real content and checks what the first stage makes
// of it. Each test gets a fresh fixture whose constructor builds engine and host, loads the
// content and runs frames until the start-up scenes have settled; SetUp then stops the test if the
// stage is missing. The tests take rule states from the stage's container and components from the
// Stage1 scene, and check that the two agree. Counts are read from the states instead of being
// written down, while scene paths and the order of tutorial targets are fixed expectations.
std::filesystem::path ShippedContent() {
    const char* root = std::getenv("JUNKYARD_SOURCE_DIR");
    return std::filesystem::path(root != nullptr ? root : ".") / "content";
}

// The whole game on the shipped content, in a data folder of its own (a first start: no save), with
// no internet and a fixed device clock.
class ShippedStage : public ::testing::Test {
protected:
    // The ASSERT macros of gtest return from the function and cannot be used in a constructor, so
    // a failed start only leaves null pointers here and SetUp reports them.
    ShippedStage() {
        engine::runtime::EngineOptions options;
        options.ContentRoot = ShippedContent();
        options.ContentDisplayName = "content";
        options.DataDir = _folder.Path();
        // Answers each lookup with no value, so variables set on the machine running the test
        // cannot change the start.
        options.Environment = [](std::string_view) { return std::optional<std::string>{}; };
        _engine = std::make_unique<engine::runtime::Engine>(_driver, std::move(options));
        GameHostOptions host;
        host.Transport = std::make_unique<engine::io::FakeHttpTransport>();
        host.DeviceClock = std::make_unique<engine::time::FakeClock>(
            engine::time::DateTime::FromParts(2026, 3, 13, 9, 0, 0));
        _host = std::make_unique<GameHost>(*_engine, std::move(host));
        // The host has to exist before the content is loaded, because the load calls back into it
        // to register the content types. It is started only after that.
        _engine->LoadContent([this](auto&, auto&) { _host->RegisterContentTypes(); });
        _host->Start();
        // Allows at most 20 seconds of the driver's time. The loop ends early once Loader is gone,
        // UI is there and no scene work is pending; a missing Loader alone would not do, as it is
        // also missing before it first appears. Running out of time is not reported here.
        const double end = _driver.Now() + 20.0;
        const auto& scenes = _engine->Scenes();
        while (_driver.Now() < end && (scenes.GetScene("Loader") != nullptr ||
                                       scenes.GetScene("UI") == nullptr || scenes.IsBusy())) {
            _engine->Loop().RunFrames(1);
        }
        _stage = _host->Contexts().StageContext();
        _scene = scenes.GetScene("Stage1");
    }
    ~ShippedStage() override {
        // The host was built on a reference to the engine, so it goes first. The driver and the
        // data folder are declared before both and outlive them.
        _host.reset();
        _engine.reset();
    }

    void SetUp() override {
        ASSERT_NE(_stage, nullptr) << "the stage did not start";
        ASSERT_NE(_scene, nullptr) << "no scene named Stage1";
    }

    template <class T>
    std::vector<T*> All() const {
        std::vector<T*> found;
        _scene->FindComponentsOfType<T>(true, found);
        return found;
    }

    engine::core::Transform& At(const std::string& path) const {
        engine::core::SceneObject* object = _scene->FindByPath(path);
        EXPECT_NE(object, nullptr) << path;
        return object->GetTransform();
    }

    tests::support::TempFolder _folder;
    engine::io::ScopedLogCapture _log;
    engine::app::HeadlessDriver _driver;
    std::unique_ptr<engine::runtime::Engine> _engine;
    std::unique_ptr<GameHost> _host;
    // Borrowed pointers, not owned: they stay null after a failed start and may be used only until
    // the destructor resets the host and the engine.
    engine::di::Container* _stage = nullptr;
    engine::core::Scene* _scene = nullptr;
};

TEST_F(ShippedStage, CountersShowTheFreeYardAndParkingSpotsAndFollowThem) {
    auto& junkyard = _stage->Resolve<Junkyard::JunkyardState>();
    const auto yard = All<YardCounterComponent>();
    const auto parking = All<ParkingCounterComponent>();
    ASSERT_EQ(yard.size(), 1u);
    ASSERT_EQ(parking.size(), 1u);
    auto* yardLabel = yard[0]->GetComponentInChildren<engine::render::TextLabel3D>(true);
    auto* parkingLabel = parking[0]->GetComponentInChildren<engine::render::TextLabel3D>(true);
    ASSERT_NE(yardLabel, nullptr);
    ASSERT_NE(parkingLabel, nullptr);

    // A first start opens some spots of each, so a label left at its authored text would show.
    ASSERT_GT(junkyard.YardAvailableSpots.Count(), 0);
    ASSERT_GT(junkyard.FreeParkingSpots.Count(), 0);
    EXPECT_EQ(yardLabel->Text, std::to_string(junkyard.YardAvailableSpots.Count()));
    EXPECT_EQ(parkingLabel->Text, std::to_string(junkyard.FreeParkingSpots.Count()));

    // The labels keep following while the stage plays.
    YardSpotComponent* spot = junkyard.YardAvailableSpots[0];
    // No frame runs between the removal and the check below, so the label has to react to the list
    // change itself. With 4 free spots, for example, it must read 3 at once.
    junkyard.YardAvailableSpots.Remove(spot);
    EXPECT_EQ(yardLabel->Text, std::to_string(junkyard.YardAvailableSpots.Count()));
    // The spot returns to the index it was taken from, so the stage plays on with the list in its
    // former order.
    junkyard.YardAvailableSpots.Insert(0, spot);
    _engine->Loop().RunSeconds(5.0);
    // The count is read again instead of remembered, because five seconds of play may change it.
    EXPECT_EQ(yardLabel->Text, std::to_string(junkyard.YardAvailableSpots.Count()));
    EXPECT_EQ(parkingLabel->Text, std::to_string(junkyard.FreeParkingSpots.Count()));
}

TEST_F(ShippedStage, EveryClickAreaHasAnOutlineThatFlashesWhenOneOfItsUpgradesIsBought) {
    auto& uiState = _stage->Resolve<UIState>();
    auto& upgrades = _stage->Resolve<Upgrades::UpgradeState>();
    const auto areas = All<ManagementClickAreaBehavior>();
    ASSERT_FALSE(areas.empty());
    // The map is looked up by kind of management UI, so two areas sharing a kind would leave it
    // smaller than the list of areas in the scene.
    ASSERT_EQ(uiState.ManageClickAreas.size(), areas.size());

    std::map<ManagementClickAreaBehavior*, engine::render::Outline*> outlines;
    for (ManagementClickAreaBehavior* area : areas) {
        engine::render::Outline* outline = OutlineHelper::OutlineOf(*area);
        ASSERT_NE(outline, nullptr) << area->Object().Name() << " has no outline";
        EXPECT_NE(outline->GetComponent<engine::render::MeshRenderer>(), nullptr) << area->Object().Name();
        outlines[area] = outline;
    }

    // Counts the upgrades that reached an area. Without it the test would pass with nothing
    // checked if every category were skipped below.
    int flashed = 0;
    for (const auto& upgrade : upgrades.Upgrades()) {
        const auto found = uiState.ManageClickAreas.find(OutlineHelper::GetManageUIType(upgrade->Category));
        if (found == uiState.ManageClickAreas.end()) {
            continue;
        }
        // Taken anew for each upgrade, since flashes add up over the loop: a second upgrade of the
        // same area moves its outline from 1 to 2, not from 0 to 1.
        std::map<ManagementClickAreaBehavior*, std::uint32_t> before;
        for (const auto& [area, outline] : outlines) {
            before[area] = outline->HitFlashCount();
        }
        // Announces the purchase directly on the stream the listeners watch, so the test needs no
        // money and no purchase command.
        upgrades.UpgradePurchased.OnNext(upgrade.get());
        for (const auto& [area, outline] : outlines) {
            // Checks all outlines, not just the expected one: the area of the upgrade's category
            // gains exactly one flash and the others gain none.
            EXPECT_EQ(outline->HitFlashCount(), before[area] + (area == found->second ? 1u : 0u))
                << upgrade->Name << " on " << area->Object().Name();
        }
        ++flashed;
    }
    EXPECT_GT(flashed, 0) << "no upgrade of the stage belongs to a click area";
}

TEST_F(ShippedStage, TutorialTargetsRegisterTheBarnFindSpotFirstAndTheFirstYardSpot) {
    auto& tutorial = _stage->Resolve<Tutorial::TutorialState>();
    const auto& entities = tutorial.FocusEntities;
    ASSERT_GE(entities.Count(), 2);

    // The tutorial follows the first target of any kind while the first barn find pulls in.
    EXPECT_EQ(entities[0]->Type, TutorialFocusItemType::BarnFindTowTruck);
    // Compares addresses, so the target must follow this very scene object; another object at the
    // same position would fail.
    EXPECT_EQ(&entities[0]->FollowedTransform(), &At("Layout/BarnFindUnloading"));

    // It shows the accepted barn find where the yard parks it: the first free spot of the empty yard.
    TutorialFocusEntity* vehicle = nullptr;
    // Stops at the first target of this kind, so a later one of the same kind is not looked at.
    for (int i = 0; i < entities.Count() && vehicle == nullptr; ++i) {
        if (entities[i]->Type == TutorialFocusItemType::JunkVehicle) {
            vehicle = entities[i];
        }
    }
    ASSERT_NE(vehicle, nullptr);
    auto& junkyard = _stage->Resolve<Junkyard::JunkyardState>();
    ASSERT_GT(junkyard.YardAvailableSpots.Count(), 0);
    EXPECT_EQ(&vehicle->FollowedTransform(), &junkyard.YardAvailableSpots[0]->GetTransform());
    // Together with the check above this also fixes the order of the free spots: the list has to
    // begin with YardSpots1.
    EXPECT_EQ(&vehicle->FollowedTransform(), &At("Layout/YardSpots/YardSpots1"));

    // Every target of the scene is registered, each once.
    for (TutorialFocusEntity* target : All<TutorialFocusEntity>()) {
        // Counts entries by address, so 0 means the target was never registered and 2 means it was
        // registered twice.
        int listed = 0;
        for (int i = 0; i < entities.Count(); ++i) {
            listed += entities[i] == target ? 1 : 0;
        }
        EXPECT_EQ(listed, 1) << target->Object().Name();
    }
}

} // namespace
} // namespace App::Tests

// The start-up road: the loader, the stage and the UI scene in order, the stage chosen from the save,
// and the loader's progress bar.

#include "HeadlessGame.h"
#include "game/composition/MainComponent.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"

#include <gmock/gmock.h>

namespace App::scenario {
namespace {

using ::testing::ElementsAre;

class StartupTest : public ScenarioTest {};

TEST_F(StartupTest, LoadsTheStageThenTheUIAndUnloadsTheLoaderAfterItsFade) {
    // Boot and not Start, because Boot returns before any frame has run. The listeners can then be
    // added in time to hear the loader scene itself load.
    HeadlessGame& game = Boot();
    auto& scenes = game.Engine().Scenes();
    // Looked up anew at each call, so that a camera which is gone or marked as destroyed counts as
    // not alive. The events below show it living through the stage's load and being gone when the
    // UI arrives.
    const auto loaderCameraAlive = [&scenes] {
        const engine::core::SceneObject* camera = scenes.FindObject("LoaderCamera", true);
        return camera != nullptr && !camera->IsDestroyed();
    };
    std::vector<std::string> events;
    double uiLoadedAt = 0.0;
    double loaderUnloadingAt = 0.0;
    float loaderAlphaAtUnload = -1.0f;
    const auto loadedListener = scenes.AddSceneLoadedListener([&](engine::core::Scene& scene) {
        events.push_back("loaded " + scene.Name() + (loaderCameraAlive() ? " (loader camera)" : ""));
        if (scene.Name() == "UI") {
            uiLoadedAt = game.Driver().Now();
        }
    });
    const auto unloadingListener = scenes.AddSceneUnloadingListener([&](engine::core::Scene& scene) {
        events.push_back("unloading " + scene.Name());
        if (scene.Name() == "Loader") {
            loaderUnloadingAt = game.Driver().Now();
            // The unloading listener is the last chance to read the canvas, as the loader's
            // objects can still be found at this point.
            loaderAlphaAtUnload =
                scene.FindObject("LoaderCanvas")->GetComponent<engine::ui::CanvasGroup>()->Alpha();
        }
    });

    // The result is kept and asserted only after the listeners are removed, because a failing
    // ASSERT_TRUE returns at once and would leave them attached to locals that no longer exist.
    const bool started = game.RunUntilStarted();
    // The listeners use this test's locals; the game outlives them.
    scenes.RemoveListener(loadedListener);
    scenes.RemoveListener(unloadingListener);
    ASSERT_TRUE(started);
    EXPECT_THAT(events, ElementsAre("loaded Loader (loader camera)", "loaded Riverside (loader camera)",
                                    "loaded UI", "unloading Loader"));
    EXPECT_THAT(game.LoadedScenes(), ElementsAre("Riverside", "UI"));
    // Both times come from the driver's clock, so the second is measured in game time and does not
    // depend on the speed of the machine.
    EXPECT_GE(loaderUnloadingAt - uiLoadedAt, 1.0) << "the loader fades for one second";
    EXPECT_FLOAT_EQ(loaderAlphaAtUnload, 0.0f);
    EXPECT_EQ(game.ContextOfScene("UI")->Parent(), game.StageContext());
    EXPECT_EQ(game.CurrentStage(), "Riverside");
}

TEST_F(StartupTest, TheBarOnlyRisesAndItsAdsShareIsFullFromTheStart) {
    HeadlessGame& game = Boot();
    MainComponent* main = nullptr;
    // The loader's component does not exist right after the boot, so frames are run one at a time
    // until it appears, ten at most.
    for (int frame = 0; frame < 10 && main == nullptr; ++frame) {
        game.RunFrames(1);
        main = game.Engine().Scenes().FindComponentOfType<MainComponent>();
    }
    ASSERT_NE(main, nullptr);
    float lastProgress = 0.0f;
    float lastValue = 0.0f;
    int frames = 0;
    // The ads manager of this build is ready as soon as it is asked, so its third counts at once.
    while (game.Engine().Scenes().GetScene("UI") == nullptr && frames++ < 600) {
        game.RunFrames(1);
        const float progress = main->CurrentProgress();
        const float value = main->LoadingSlider->Value();
        // With the ads share full and no scene loaded the progress is 1/3. The scenes fill the
        // other two thirds, which brings it to 1.
        EXPECT_GE(progress, 1.0f / 3.0f);
        EXPECT_GE(progress, lastProgress);
        // The slider is checked apart from the progress, since it may trail behind it. It must
        // never fall or pass 1, but it need not have arrived at 1 when the UI scene appears.
        EXPECT_GE(value, lastValue);
        EXPECT_LE(value, 1.0f);
        lastProgress = progress;
        lastValue = value;
    }
    EXPECT_FLOAT_EQ(main->CurrentProgress(), 1.0f) << "both scenes have loaded";
    EXPECT_GT(lastValue, 0.0f) << "the bar moved while the scenes loaded";
}

TEST(MainComponentTest, TheEstimateIsTheRemainingShareOfTheElapsedTime) {
    struct Case {
        float Elapsed;
        float Progress;
        float Eta;
    };
    // The estimate is elapsed * (1 - progress) / progress. Half done after 1 s leaves 1 * 0.5 /
    // 0.5 = 1 s, all done leaves 0, and a quarter done after 3 s leaves 3 * 0.75 / 0.25 = 9 s.
    for (const Case c : {Case{1.0f, 0.5f, 1.0f}, Case{2.0f, 1.0f, 0.0f}, Case{3.0f, 0.25f, 9.0f}}) {
        EXPECT_FLOAT_EQ(MainComponent::CalculateETA(c.Elapsed, c.Progress), c.Eta)
            << c.Elapsed << " " << c.Progress;
    }
}

// The first of the pair is the stage named in the save, the second the one that has to open.
class StageChoiceTest : public ScenarioTest,
                        public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(StageChoiceTest, OpensTheSavedStageOrElseTheFirst) {
    const auto [lastStage, opened] = GetParam();
    // A save with the stage settings and nothing else. It must still load as a good file, which
    // the empty list of corrupt files confirms at the end.
    WriteSave(nlohmann::json{
        {"StageSettings", {{"UnlockedStages", {"Riverside", "Hilltop"}}, {"LastStage", lastStage}}}});
    HeadlessGame& game = Start();
    EXPECT_EQ(game.CurrentStage(), opened);
    EXPECT_THAT(game.LoadedScenes(), ElementsAre(opened, "UI"));
    EXPECT_TRUE(CorruptFiles().empty());
}

// A saved name opens only if it matches a stage that has a scene. Atlantis is no stage, hilltop
// differs from Hilltop in case, and Coastline has no scene, so each of them falls back to
// Riverside. There is no name generator, so the cases are numbered 0 to 5 in this order.
INSTANTIATE_TEST_SUITE_P(LastStage, StageChoiceTest,
                         ::testing::Values(std::pair{"Hilltop", "Hilltop"},
                                           std::pair{"Riverside", "Riverside"}, std::pair{"", "Riverside"},
                                           std::pair{"Atlantis", "Riverside"},
                                           std::pair{"hilltop", "Riverside"},
                                           std::pair{"Coastline", "Riverside"}));

} // namespace
} // namespace App::scenario

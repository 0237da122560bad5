/*
 * Starts the engine with a headless driver on small content folders from the source tree, and
 * checks what loads and what stops the start. Options points the engine at a fixture and a
 * temporary data folder, and RegisterTypes lets scene files name the component defined here. Bad
 * or absent content surfaces as a StartupError from LoadContent, an unusable data folder as one
 * from the constructor.
 */
#include "engine/runtime/Engine.h"

#include "engine/app/HeadlessDriver.h"
#include "engine/content/ContentNode.h"
#include "engine/core/SceneObject.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace engine::runtime {
namespace {

// The environment variable wins when set; otherwise the root is three folders above the one
// holding this source. The result is not checked for existence, which the test with the "absent"
// folder relies on.
std::filesystem::path Fixture(const std::string& name) {
    const char* root = std::getenv("JUNKYARD_SOURCE_DIR");
    const std::filesystem::path source = root != nullptr ? root : std::filesystem::path(__FILE__).parent_path() / "../../..";
    return source / "tests/fixtures/runtime" / name;
}

class FrameCounter final : public core::Component {
public:
    FrameCounter() { SetWantsUpdate(true); }
    int Step = 1;
    int Total = 0;

protected:
    void Update(const core::FrameTime&) override { Total += Step; }
};

void RegisterTypes(content::ComponentRegistry& components, content::AssetDatabase&) {
    components.Register<FrameCounter>("FrameCounter", [](FrameCounter& counter, const content::ContentNode& fields,
                                                         content::ComponentBuildContext&) {
        counter.Step = fields.GetInt("Step");
    });
}

class EngineTest : public ::testing::Test {
protected:
    EngineOptions Options(const std::string& content) {
        EngineOptions options;
        options.ContentRoot = Fixture(content);
        options.ContentDisplayName = content;
        options.DataDir = _data;
        return options;
    }
    ::tests::support::TempFolder _folder;
    // Made by the engine.
    std::filesystem::path _data = _folder.Path() / "data";
    app::HeadlessDriver _driver;
};

TEST_F(EngineTest, BootsOnContentAndRunsTheLoadedSceneEveryFrame) {
    Engine engine(_driver, Options("good"));
    engine.LoadContent(RegisterTypes);
    EXPECT_EQ(engine.SceneNames(), std::vector<std::string>{"Boot"});
    EXPECT_TRUE(std::filesystem::is_directory(_data));

    // The load handle is read only after the loop has run its frames.
    auto load = engine.Scenes().LoadScene("Boot", core::LoadSceneMode::Additive);
    engine.Loop().RunFrames(60);
    ASSERT_TRUE(load->IsDone());
    EXPECT_FALSE(load->Failed());
    auto* spinner = engine.Scenes().FindComponentOfType<FrameCounter>();
    ASSERT_NE(spinner, nullptr);
    // With the default Step of 1, sixty frames at one update each would give 60 at most, so a
    // total above 100 shows that Step came from the content.
    EXPECT_GT(spinner->Total, 100);
    EXPECT_EQ(spinner->Total % 2, 0);
    // 90 fixed steps over 60 frames is one and a half per frame, so fixed steps do not follow
    // frames one to one.
    EXPECT_EQ(engine.FixedSteps().TotalSteps(), 90u);
}

TEST_F(EngineTest, BrokenContentStopsTheStartNamingFileAndField) {
    Engine engine(_driver, Options("broken"));
    try {
        engine.LoadContent(RegisterTypes);
        FAIL() << "broken content loaded";
    } catch (const StartupError& error) {
        ASSERT_EQ(error.Problems().size(), 1u);
        EXPECT_NE(error.Problems()[0].find("broken/scenes/Boot.json"), std::string::npos) << error.Problems()[0];
        EXPECT_NE(error.Problems()[0].find("Step"), std::string::npos) << error.Problems()[0];
    }
    // CheckContent needs no engine object and returns the problems as a list instead of throwing.
    EXPECT_EQ(Engine::CheckContent(Fixture("broken"), "broken", RegisterTypes).size(), 1u);
    EXPECT_TRUE(Engine::CheckContent(Fixture("good"), "good", RegisterTypes).empty());
}

TEST_F(EngineTest, AMissingContentFolderOrAnUnusableDataFolderStopsTheStart) {
    // Construction succeeds without the content folder; only loading fails.
    Engine engine(_driver, Options("absent"));
    EXPECT_THROW(engine.LoadContent(), StartupError);

    auto options = Options("good");
    // On Linux, /proc is provided by the kernel and takes no new folders, even from root.
    options.DataDir = "/proc/junkyard-cannot-be-here";
    EXPECT_THROW(Engine(_driver, options), StartupError);
}

} // namespace
} // namespace engine::runtime

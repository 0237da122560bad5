// A build without the developer tools binds none of them: the composition's binding, compiled the
// way such a build compiles it, adds nothing to the UI scene, and the release preset turns the tools off.

#include "game/composition/DevToolsBinding.h"
#include "game/guided/devtools/DevOverlay.h"
#include "tests/support/TempFolder.h"

#include "engine/core/Scene.h"
#include "engine/di/Container.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace App::without_dev_tools {
// From the binding compiled without JUNKYARD_DEV_TOOLS.
bool DevToolsBuilt();
void BindDevTools(engine::di::Container& ui, engine::core::Scene& scene);
} // namespace App::without_dev_tools

namespace App {
namespace {

TEST(ReleaseCompositionTest, BindsNoDeveloperToolsWhereThisBuildBindsThem) {
    engine::core::Scene scene{"UI"};
    scene.CreateObject("RootCanvas");

    engine::di::Container release;
    without_dev_tools::BindDevTools(release, scene);
    release.Start();
    EXPECT_FALSE(without_dev_tools::DevToolsBuilt());
    EXPECT_FALSE(release.HasBinding<DevOverlay>());
    EXPECT_EQ(scene.FindObject(DevOverlay::ObjectName, true), nullptr);

    engine::di::Container development;
    with_dev_tools::BindDevTools(development, scene);
    EXPECT_TRUE(with_dev_tools::DevToolsBuilt());
    EXPECT_TRUE(development.HasBinding<DevOverlay>());
}

TEST(ReleaseCompositionTest, OnlyTheReleasePresetLeavesTheToolsOut) {
    const auto presets = nlohmann::json::parse(::tests::support::ReadAll(
        std::filesystem::path(std::getenv("JUNKYARD_SOURCE_DIR")) / "CMakePresets.json"));
    std::map<std::string, std::string> devTools;
    for (const auto& preset : presets.at("configurePresets")) {
        devTools[preset.at("name").get<std::string>()] =
            preset.at("cacheVariables").value("JUNKYARD_DEV_TOOLS", std::string("(unset)"));
    }
    EXPECT_EQ(devTools["release"], "OFF");
    EXPECT_EQ(devTools["default"], "ON");
    EXPECT_EQ(devTools["asan"], "ON");
}

} // namespace
} // namespace App

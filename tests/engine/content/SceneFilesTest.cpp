/*
 * Takes scene files from a folder to loaded scenes and checks what happens when they are broken.
 * RegisterSceneFiles makes each file loadable by name, and the SceneManager builds the scene
 * during its updates. CheckSceneFiles reports problems without loading, and can hand its parsed
 * files to the registration so that the first load does not read them again. Content errors in a
 * load leave Update as exceptions and also stay on the operation.
 */
#include "engine/content/SceneFiles.h"

#include "ContentFixtures.h"

#include "engine/content/ContentError.h"
#include "engine/core/SceneManager.h"

#include <gmock/gmock.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <gtest/gtest.h>

namespace engine::content {
namespace {

using testing::ContentSet;
using ::testing::ElementsAre;
using testing::FixturePath;
using testing::Marker;

class SceneFilesTest : public ::testing::Test {
protected:
    // Lets exceptions from Update through, which the failure tests rely on. It gives up quietly
    // after 10 frames, so callers check the operation themselves.
    void RunUntilDone(const core::SceneOperation& operation) {
        for (int i = 0; i < 10 && !operation.IsDone(); ++i) {
            _scenes.Update(core::FrameTime{});
        }
    }

    // Declared before _scenes so that it is destroyed after it: the environment given to the scene
    // files points into this set.
    ContentSet _content;
    core::SceneManager _scenes;
};

TEST_F(SceneFilesTest, SceneFilesLoadThroughTheSceneManager) {
    EXPECT_THAT(
        RegisterSceneFiles(_scenes, FixturePath("scenes/good"), "content/scenes", _content.Environment()),
        ElementsAre("Yard"));
    auto operation = _scenes.LoadScene("Yard");
    RunUntilDone(*operation);
    ASSERT_TRUE(operation->IsDone());
    ASSERT_FALSE(operation->Failed());

    core::Scene& yard = *_scenes.GetScene("Yard");
    core::SceneObject* spot0 = yard.FindByPath("Markers/Spot0");
    core::SceneObject* spot1 = yard.FindByPath("Markers/Spot1");
    ASSERT_NE(spot0, nullptr);
    ASSERT_NE(spot1, nullptr);
    // Spot0 refers to Spot1, a different object in the same file, so the path was resolved within
    // the finished tree.
    EXPECT_EQ(spot0->GetComponent<Marker>()->Target, spot1);
    EXPECT_EQ(spot1->GetComponent<Marker>()->Level, 2);
    EXPECT_EQ(spot1->GetTransform().Position(), glm::vec3(0.0f, 0.0f, 10.0f));
    EXPECT_EQ(yard.FindWithTag("MainCamera")->GetComponent<Marker>()->Target, yard.FindObject("Markers"));
}

TEST_F(SceneFilesTest, AFileParsedByTheCheckIsNotReadAgainForItsFirstLoad) {
    // A copy of the good folder, so the file can go away between the check and the load.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("scene-files-" + std::to_string(::getpid()));
    // Clears anything left by an earlier run that had the same process id.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(FixturePath("scenes/good") / "Yard.json", folder / "Yard.json");

    ParsedSceneFiles parsed;
    EXPECT_TRUE(CheckSceneFiles(folder, "content/scenes", _content.Environment(), &parsed).empty());
    ASSERT_EQ(parsed.size(), 1u);
    // The parsed files are moved into the registration, so parsed must not be relied on
    // afterwards. Its size is checked above for that reason.
    EXPECT_THAT(RegisterSceneFiles(_scenes, folder, "content/scenes", _content.Environment(), std::move(parsed)),
                ElementsAre("Yard"));
    // With the file gone, the first load can succeed only from the parsed copy.
    std::filesystem::remove(folder / "Yard.json");

    auto first = _scenes.LoadScene("Yard");
    RunUntilDone(*first);
    ASSERT_FALSE(first->Failed()) << first->Error();
    EXPECT_NE(_scenes.GetScene("Yard")->FindByPath("Markers/Spot1"), nullptr);

    // A later load reads the file as it is then: gone, so the load fails.
    auto unload = _scenes.UnloadScene("Yard");
    // The unload has to finish first, so that the next load starts without the old scene.
    RunUntilDone(*unload);
    auto second = _scenes.LoadScene("Yard");
    // The parsed copy served one load. This one goes back to the disk, finds no file and throws.
    EXPECT_THROW(RunUntilDone(*second), ContentError);
    EXPECT_TRUE(second->Failed());
    std::filesystem::remove_all(folder);
}

TEST_F(SceneFilesTest, ABrokenSceneFailsItsLoadWithTheContentError) {
    // Registering a folder with broken files does not throw. The error waits until the scene is
    // loaded.
    RegisterSceneFiles(_scenes, FixturePath("scenes/bad"), "content/scenes", _content.Environment());
    auto operation = _scenes.LoadScene("BadPath");
    EXPECT_THROW(RunUntilDone(*operation), ContentError);
    EXPECT_TRUE(operation->Failed());
    // The operation keeps the same text that was thrown, so code that holds just the operation can
    // still report it.
    EXPECT_EQ(operation->Error(),
              "content/scenes/BadPath.json: objects[0].components[0].Target: no object at A/Missing");
    // The objects built before the error do not remain as a half-loaded scene.
    EXPECT_EQ(_scenes.SceneCount(), 0u);
}

TEST_F(SceneFilesTest, CheckingReportsEveryBrokenSceneOnce) {
    EXPECT_TRUE(
        CheckSceneFiles(FixturePath("scenes/good"), "content/scenes", _content.Environment()).empty());
    // One message per broken file, in order of file name. Indices count from 0, so objects[1].name
    // is the name of the second top-level object.
    EXPECT_THAT(
        CheckSceneFiles(FixturePath("scenes/bad"), "content/scenes", _content.Environment()),
        ElementsAre("content/scenes/BadLayer.json: objects[0].children[0].layer: unknown layer Nowhere",
                    "content/scenes/BadPath.json: objects[0].components[0].Target: no object at A/Missing",
                    "content/scenes/NoName.json: objects[1].name: missing field",
                    "content/scenes/UnknownComponent.json: objects[0].components[1].type: unknown component "
                    "type Teleporter"));
}

} // namespace
} // namespace engine::content

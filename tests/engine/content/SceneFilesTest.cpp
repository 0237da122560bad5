#include "engine/content/SceneFiles.h"

#include "ContentFixtures.h"

#include "engine/content/ContentError.h"
#include "engine/core/SceneManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine::content {
namespace {

using testing::ContentSet;
using ::testing::ElementsAre;
using testing::FixturePath;
using testing::Marker;

class SceneFilesTest : public ::testing::Test {
protected:
    void RunUntilDone(const core::SceneOperation& operation) {
        for (int i = 0; i < 10 && !operation.IsDone(); ++i) {
            _scenes.Update(core::FrameTime{});
        }
    }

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
    EXPECT_EQ(spot0->GetComponent<Marker>()->Target, spot1);
    EXPECT_EQ(spot1->GetComponent<Marker>()->Level, 2);
    EXPECT_EQ(spot1->GetTransform().Position(), glm::vec3(0.0f, 0.0f, 10.0f));
    EXPECT_EQ(yard.FindWithTag("MainCamera")->GetComponent<Marker>()->Target, yard.FindObject("Markers"));
}

TEST_F(SceneFilesTest, ABrokenSceneFailsItsLoadWithTheContentError) {
    RegisterSceneFiles(_scenes, FixturePath("scenes/bad"), "content/scenes", _content.Environment());
    auto operation = _scenes.LoadScene("BadPath");
    EXPECT_THROW(RunUntilDone(*operation), ContentError);
    EXPECT_TRUE(operation->Failed());
    EXPECT_EQ(operation->Error(),
              "content/scenes/BadPath.json: objects[0].components[0].Target: no object at A/Missing");
    EXPECT_EQ(_scenes.SceneCount(), 0u);
}

TEST_F(SceneFilesTest, CheckingReportsEveryBrokenSceneOnce) {
    EXPECT_TRUE(
        CheckSceneFiles(FixturePath("scenes/good"), "content/scenes", _content.Environment()).empty());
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

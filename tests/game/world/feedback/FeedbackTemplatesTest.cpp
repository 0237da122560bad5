// The shipped notification and buy-cross templates, copied by the stage's pools.

#include "game/composition/TemplateInstaller.h"
#include "game/world/BuyCrossBehavior.h"
#include "game/world/EntityNotification.h"
#include "game/world/feedback/FeedbackContent.h"
#include "tests/game/rules/RulesTestStage.h"
#include "tests/game/world/support/WorldSourceRoot.h"
#include "tests/support/TempFolder.h"

#include "engine/compose/SceneContexts.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Template.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObjectUtility.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

namespace App::Tests {
namespace {

// Loads the two template files into an asset database and hands them to the stage through its
// container, so the pools under test copy real content instead of bare objects. The stage is
// declared last and is therefore destroyed first, while the registries and assets its objects came
// from still exist.
class FeedbackTemplatesTest : public ::testing::Test {
protected:
    FeedbackTemplatesTest() {
        // Component types and template assets are registered before the folder is loaded, because
        // loading has to know how to read them.
        RegisterFeedbackContent(_components, _injectors);
        engine::content::RegisterTemplateAssets(_assets, _components, _layers);
        // Only these two files are copied, keeping their relative paths, since the asset names
        // used below are those paths without the extension.
        for (const char* file : {"templates/EntityNotification.json", "templates/BuyCross.json"}) {
            std::filesystem::create_directories((_folder.Path() / file).parent_path());
            std::filesystem::copy_file(WorldSourceRoot() / "content" / file, _folder.Path() / file);
        }
        // Throwing from the constructor fails the test at once, before a pool could run without
        // its template.
        if (!_assets.LoadFolder(_folder.Path(), {"content", {}})) {
            throw std::runtime_error("the feedback templates do not load");
        }
        // The lambda looks the templates up when it runs, so it relies on the load above having
        // succeeded.
        _stage.Extra = [this](engine::di::Container& stage) {
            auto templates = std::make_unique<TemplateSettings>();
            templates->EntityNotification =
                _assets.Get<engine::content::Template>("templates/EntityNotification");
            templates->BuyCross = _assets.Get<engine::content::Template>("templates/BuyCross");
            stage.Bind<TemplateSettings>().FromInstance(std::move(templates));
            // Binds the injectors only where the container has none, which avoids a second binding
            // for the same type.
            if (!stage.HasBinding<engine::compose::ComponentInjectors>()) {
                stage.Bind<engine::compose::ComponentInjectors>().FromInstance(_injectors);
            }
        };
    }

    engine::content::ComponentRegistry _components;
    engine::compose::ComponentInjectors _injectors;
    engine::core::Layers _layers;
    engine::content::AssetDatabase _assets;
    tests::support::TempFolder _folder;
    RulesTestStage _stage;
};

TEST_F(FeedbackTemplatesTest, TheNotificationTemplatesLabelIsTheOneShownAndFaded) {
    auto& pool = _stage.Get<EntityNotification::Pool>();
    auto& truck = _stage.Scene().CreateObject("BarnFind");
    truck.GetTransform().SetPosition({3.0f, 0.0f, 3.0f});
    EntityNotification& text = pool.Spawn("Yard full", engine::math::Color::White(), 10.0f);
    engine::core::AttachLastChildAtOrigin(text.Object(), truck);

    std::vector<engine::render::TextLabel3D*> labels;
    text.Object().GetComponentsInChildren(true, labels);
    ASSERT_EQ(labels.size(), 1u) << "no second label added to a template that has one";
    EXPECT_EQ(&text.Label(), labels.front());
    EXPECT_FLOAT_EQ(labels.front()->FontSize, 4.0f);
    EXPECT_EQ(labels.front()->Text, "Yard full");

    // One second in, the fade in has just ended; the nine seconds below complete the ten-second
    // display.
    _stage.RunSeconds(1.0f);
    EXPECT_NEAR(text.Alpha(), 1.0f, 1e-4f);
    _stage.RunSeconds(9.0f);
    EXPECT_FALSE(pool.IsActive(text));
}

TEST_F(FeedbackTemplatesTest, TheBuyCrossTemplateHasItsMarkerAndBobs) {
    auto& pool = _stage.Get<BuyCrossBehavior::Pool>();
    BuyCrossBehavior& cross = pool.Spawn({1.0f, 0.0f, 2.0f});
    std::vector<engine::render::MeshRenderer*> meshes;
    cross.Object().GetComponentsInChildren(true, meshes);
    // Both meshes have to come from the template, as the test adds none itself.
    EXPECT_EQ(meshes.size(), 2u);
    EXPECT_EQ(cross.GetTransform().Parent()->Object().Name(), "BuyCrosses");
    _stage.RunSeconds(1.0f);
    // The cross was placed at height 0 and one second is a full way up, so it stands at the top of
    // its bob.
    EXPECT_NEAR(cross.WorldPosition().y, BuyCrossBehavior::TopHeight, 1e-4f);
}

} // namespace
} // namespace App::Tests

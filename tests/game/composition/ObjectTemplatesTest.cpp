// The pools' object templates: read from the project settings, bound for the whole process, and
// copied by the stage pools in place of their bare objects.

#include "game/composition/FrameAssets.h"
#include "game/composition/GameConfigInstaller.h"
#include "game/composition/TemplateInstaller.h"
#include "game/world/traffic/TrafficVehicle.h"
#include "tests/game/rules/RulesTestStage.h"
#include "tests/support/TempFolder.h"

#include "engine/compose/SceneContexts.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Template.h"
#include "engine/core/Layers.h"
#include "engine/di/Container.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace App::Tests {
namespace {

std::filesystem::path Fixture() {
    // Without the variable the path is relative to the working directory, which then has to be the
    // source root.
    const char* root = std::getenv("JUNKYARD_SOURCE_DIR");
    return std::filesystem::path(root != nullptr ? root : ".") / "tests" / "fixtures" / "templates";
}

// The fixture content copied under `root`, with the project settings changed as a case needs, loaded
// the way the game loads its content.
class ProjectContent {
public:
    using Change = std::function<void(nlohmann::ordered_json&)>;

    bool Load(const std::filesystem::path& root, const Change& change = {}) {
        std::filesystem::create_directories(root);
        // Merges into folders that exist but throws if a file is already there, so each load needs
        // a root of its own.
        std::filesystem::copy(Fixture(), root, std::filesystem::copy_options::recursive);
        const auto file = root / "ProjectSettings.json";
        // The ordered type keeps the keys in file order when the settings are written back.
        auto settings = nlohmann::ordered_json::parse(::tests::support::ReadAll(file));
        if (change) {
            change(settings);
        }
        ::tests::support::WriteAll(file, settings.dump(2));
        // The asset and component types are registered before the folder is read, because loading
        // looks them up by name.
        engine::content::RegisterTemplateAssets(Assets, _components, _layers);
        RegisterGameContentTypes(_components, Assets, _injectors);
        return Assets.LoadFolder(root, {"templates", {}});
    }
    // Null when the settings failed to load, so callers that dereference the result must first
    // have asserted that Load succeeded.
    std::shared_ptr<GameConfigInstaller> Settings() const {
        return Assets.Get<GameConfigInstaller>("ProjectSettings");
    }
    // Matches part of a line, so a case can state the piece it cares about and leave out the rest
    // of the message.
    bool Reported(const std::string& text) const {
        for (const auto& problem : Assets.Problems()) {
            if (problem.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    engine::content::AssetDatabase Assets;

private:
    engine::content::ComponentRegistry _components;
    engine::core::Layers _layers;
    engine::compose::ComponentInjectors _injectors;
};

// Every test gets a new folder and an empty asset database.
class ProjectTemplates : public ::testing::Test {
protected:
    ::tests::support::TempFolder _folder;
    ProjectContent _content;
};

TEST_F(ProjectTemplates, NamedSlotsShareTheTemplateAssetAndTheRestStayUnset) {
    ASSERT_TRUE(_content.Load(_folder.Path())) << ::testing::PrintToString(_content.Assets.Problems());
    const auto car = _content.Assets.Get<engine::content::Template>("templates/Car");
    ASSERT_NE(car, nullptr);
    // The shared pointer returned by Settings ends with this statement, so the reference relies on
    // the asset database keeping the settings loaded.
    const TemplateInstaller& templates = _content.Settings()->ObjectTemplates;
    // Compares pointers: both slots hold the very asset that the database returns, not copies of
    // it.
    EXPECT_EQ(templates.Templates.TrafficVehicle, car);
    EXPECT_EQ(templates.UITemplates.ToastMessageUI, car);
    // Null is the same as leaving the slot out.
    EXPECT_EQ(templates.Templates.ScrapCube, nullptr);
    EXPECT_EQ(templates.Templates.JunkVehicle, nullptr);
    EXPECT_EQ(templates.UITemplates.StageItem, nullptr);

    engine::di::Container project;
    // Binds the two groups as separate settings types, so a user of one does not need the other.
    // This has to happen before the container starts.
    _content.Settings()->ObjectTemplates.InstallBindings(project);
    project.Start();
    EXPECT_EQ(project.Resolve<TemplateSettings>().TrafficVehicle, car);
    EXPECT_EQ(project.Resolve<UITemplateSettings>().ToastMessageUI, car);
}

TEST_F(ProjectTemplates, SettingsWithoutTemplatesLoadWithEverySlotUnset) {
    ASSERT_TRUE(_content.Load(_folder.Path(), [](auto& settings) {
        // Removes both groups entirely, which is a different case from a group that is present
        // with empty slots.
        settings.erase("Templates");
        settings.erase("UITemplates");
    }));
    EXPECT_EQ(_content.Settings()->ObjectTemplates.Templates.TrafficVehicle, nullptr);
    EXPECT_EQ(_content.Settings()->ObjectTemplates.UITemplates.ToastMessageUI, nullptr);
}

TEST_F(ProjectTemplates, ABadReferenceFailsTheLoadNamingTheSlot) {
    struct Case {
        const char* Name;
        ProjectContent::Change Change;
        const char* Problem;
    };
    // Each change spoils one reference and leaves the rest of the settings as they were. The
    // expected text names the file, the group, the slot and the reason, in that order.
    const Case cases[] = {
        {"missing template",
         [](auto& s) {
             s["Templates"]["Forklift"] = {{"asset", "templates/Nothing"}};
         },
         "ProjectSettings.json: Templates.Forklift: no asset templates/Nothing"},
        {"not a template",
         [](auto& s) {
             // This asset exists but has another type, so the message gives the type that was
             // found.
             s["UITemplates"]["StageItem"] = {{"asset", "stages/Yard"}};
         },
         "ProjectSettings.json: UITemplates.StageItem: stages/Yard is of type StageSO"},
        {"broken template",
         [](auto& s) {
             s["Templates"]["Crusher"] = {{"asset", "templates/Broken"}};
         },
         "ProjectSettings.json: Templates.Crusher: template templates/Broken is broken"},
        {"no such slot",
         [](auto& s) {
             // Slot names are case-sensitive: the lower-case v makes this an unknown slot, not a
             // second spelling of TrafficVehicle.
             s["Templates"]["Trafficvehicle"] = {{"asset", "templates/Car"}};
         },
         "ProjectSettings.json: Templates.Trafficvehicle: no pool takes a template named Trafficvehicle"},
        {"a reference in place of the group",
         [](auto& s) {
             // The group is read as a map from slot to reference, so the key asset is taken for a
             // slot name.
             s["UITemplates"] = {{"asset", "templates/Car"}};
         },
         "ProjectSettings.json: UITemplates.asset: no pool takes a template named asset"},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Gives the folders 0 to 4, so no case sees the files of another.
        const auto root = _folder.Path() / std::to_string(index++);
        // Written before Load copies the fixture in around it. The copy does not overwrite, so the
        // fixture must not contain a file of this name.
        std::filesystem::create_directories(root / "templates");
        // Only this one asset is broken: its own line says why, the settings' line says who needed it.
        ::tests::support::WriteAll(
            root / "templates" / "Broken.json",
            R"({"type": "Template", "root": {"name": "Broken", "components": [{"type": "NoSuchComponent"}]}})");
        ProjectContent content;
        EXPECT_FALSE(content.Load(root, c.Change));
        // One bad slot withholds the whole settings asset, not just that slot.
        EXPECT_EQ(content.Settings(), nullptr);
        EXPECT_TRUE(content.Reported(c.Problem)) << ::testing::PrintToString(content.Assets.Problems());
    }
}

// The stage pools on the real stage: a set template is copied, an unset one leaves the bare object.
class PoolTemplates : public ::testing::Test {
protected:
    // A car body with a cab; the view is on the root when `withView`.
    static std::shared_ptr<engine::content::Template> Car(bool withView) {
        // Made in code with a build function in place of JSON, so these cases need no files. The
        // function runs for each copy and must create the whole tree under the given parent.
        return std::make_shared<engine::content::Template>(
            "Car",
            [withView](engine::core::Scene& scene,
                       engine::core::Transform* parent) -> engine::core::SceneObject& {
                auto& root = scene.CreateObject("Car", parent);
                scene.CreateObject("Body", &root.GetTransform());
                scene.CreateObject("Cab", &root.GetTransform());
                if (withView) {
                    root.AddComponent<TrafficVehicle>();
                }
                return root;
            });
    }
};

TEST_F(PoolTemplates, AStagePoolCopiesItsTemplateUnderItsNameAndGroup) {
    struct Case {
        const char* Name;
        std::shared_ptr<engine::content::Template> Template;
        std::size_t Children;
    };
    // The counts are those of direct children: a bare object has none, and a copy of the car has
    // Body and Cab. The view is a component on the root and does not add to the count.
    const Case cases[] = {
        {"no template", nullptr, 0},
        {"a template of looks only", Car(false), 2},
        {"a template carrying the view", Car(true), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new stage for each case, so the pool starts empty and uses that case's template.
        RulesTestStage stage;
        TemplateSettings templates;
        templates.TrafficVehicle = c.Template;
        // Set before the first Get so that the pool can see the binding. The lambda holds
        // templates by reference, so that variable has to stay alive while the stage is set up.
        stage.Extra = [&templates](engine::di::Container& context) {
            context.Bind<TemplateSettings>().FromInstance(templates);
        };
        auto& pool = stage.Get<TrafficVehicle::Pool>();

        TrafficVehicle& car = pool.Spawn(glm::vec3(0.0f));
        const auto& object = car.Object();
        // The template's root is called Car, so the pool has renamed the copy.
        EXPECT_EQ(object.Name(), "TrafficVehicle");
        ASSERT_NE(object.GetTransform().Parent(), nullptr);
        EXPECT_EQ(object.GetTransform().Parent()->Object().Name(), "TrafficContainer");
        EXPECT_EQ(object.GetTransform().ChildCount(), c.Children);
        std::vector<TrafficVehicle*> views;
        object.GetComponents(views);
        // The pool adds the view when the template has none and uses the existing one when it has.
        // Adding it regardless would give 2 in the last case.
        EXPECT_EQ(views.size(), 1u);
        // Injected either way: it found another road end to drive to.
        EXPECT_TRUE(car.IsAlive());

        // A warm pool gives the same copy back.
        pool.Despawn(car);
        // The addresses are compared, so the same object must come back even though the second
        // spawn asks for another position.
        EXPECT_EQ(&pool.Spawn(glm::vec3(1.0f)), &car);
    }
}

} // namespace
} // namespace App::Tests

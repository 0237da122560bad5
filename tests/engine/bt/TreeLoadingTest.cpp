/*
 * Puts behaviour trees through loading, both as files found by an asset database and as JSON text
 * handed to ParseTree, and checks the resulting objects or the error raised. The database tests go
 * from registration to LoadFolder to Get, and two of them then build runners to show what belongs
 * to the shared tree and what to one agent. The JSON test is driven by a table whose rows pair a
 * faulty tree with the field path and message expected for it. The last test works on the registry
 * alone, whose declarations trees are checked against.
 */
#include "TreeFixtures.h"

#include "engine/bt/BehaviorTreeComponent.h"
#include "engine/bt/TreeRunner.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentError.h"
#include "engine/content/Template.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace engine::bt {
namespace {

using testing::Act;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::Job;
using testing::TestAgent;
using testing::TreeJson;

// JUNKYARD_SOURCE_DIR wins when it is set. Otherwise the root is found by climbing three folders
// from tests/engine/bt, which breaks if this source moves to another depth. A relative __FILE__
// makes the result depend on the working directory.
std::filesystem::path FixtureRoot() {
    const char* sourceDir = std::getenv("JUNKYARD_SOURCE_DIR");
    const std::filesystem::path root = sourceDir != nullptr
                                           ? std::filesystem::path(sourceDir)
                                           : std::filesystem::path(__FILE__).parent_path() / "../../..";
    return root / "tests/engine/bt/fixtures";
}

class TreeLoadingTest : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so Registry exists here although it is
    // declared below.
    TreeLoadingTest() { testing::RegisterTestTasks(Registry); }
    TaskRegistry Registry;
};

TEST_F(TreeLoadingTest, LoadsTreesAsSharedAssetsWithOneInstancePerAgent) {
    content::ComponentRegistry components;
    RegisterBehaviorTreeComponent(components);
    core::Layers layers;
    content::AssetDatabase assets;
    // Trees and templates are both announced to the database before LoadFolder, because the Holder
    // template refers to the Courier tree.
    RegisterBehaviorTreeAssets(assets, Registry);
    content::RegisterTemplateAssets(assets, components, layers);
    // ASSERT rather than EXPECT, since the lookups below are pointless without the assets. The
    // problems are printed to tell which fixture failed.
    ASSERT_TRUE(assets.LoadFolder(FixtureRoot(), {"fixtures", {}}))
        << ::testing::PrintToString(assets.Problems());

    const auto tree = assets.Get<BehaviorTreeAsset>("trees/Courier");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->Name(), "Courier");

    // The template's component holds the same asset; each agent's object gets its own instance.
    core::Scene scene("test");
    const auto holder = assets.Get<content::Template>("trees/Holder");
    ASSERT_NE(holder, nullptr);
    std::vector<TestAgent*> agents;
    std::vector<TreeRunner*> runners;
    for (int i = 0; i < 2; ++i) {
        core::SceneObject& object = holder->Instantiate(scene);
        auto* component = object.GetComponent<BehaviorTreeComponent>();
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(component->Tree(), tree);
        agents.push_back(&object.AddComponent<TestAgent>());
        runners.push_back(&component->CreateRunner(*agents.back()));
        // A component takes one runner, so a second request throws.
        EXPECT_THROW(component->CreateRunner(*agents.back()), std::logic_error);
        runners.back()->GetBlackboard().Bind("Jobs", agents.back()->Jobs);
    }
    // The vectors were bound while empty, and filling one now still reaches the tree because the
    // blackboard refers to the agent's own field. The second agent gets no jobs, so the runners
    // behave differently: the first logs its jobs and leaves Count at 0, the second raises its own
    // Count to 1.
    agents[0]->Jobs = {std::make_shared<Job>(Job{1}), std::make_shared<Job>(Job{2})};
    runners[0]->Tick();
    runners[1]->Tick();
    // RecordJob casts the speed to int, so 2.5 is logged as 2.
    EXPECT_THAT(agents[0]->Events, ElementsAre("job 1 speed 2", "job 2 speed 2"));
    EXPECT_EQ(runners[0]->GetBlackboard().Get<int>("Count"), 0);
    EXPECT_EQ(runners[1]->GetBlackboard().Get<int>("Count"), 1);
    EXPECT_FLOAT_EQ(runners[1]->GetBlackboard().Get<float>("Speed"), 2.5f);
}

TEST_F(TreeLoadingTest, ASharedRegistryLivesAsLongAsTheTreesLoadedWithIt) {
    auto shared = std::make_shared<TaskRegistry>();
    testing::RegisterTestTasks(*shared);
    // A weak pointer tells whether the registry is alive without keeping it alive itself.
    std::weak_ptr<const TaskRegistry> watch = shared;
    std::shared_ptr<BehaviorTreeAsset> tree;
    {
        content::ComponentRegistry components;
        RegisterBehaviorTreeComponent(components);
        core::Layers layers;
        content::AssetDatabase assets;
        // Moving empties shared, so from here the test holds no owning pointer that would keep the
        // registry alive by itself.
        RegisterBehaviorTreeAssets(assets, std::move(shared));
        content::RegisterTemplateAssets(assets, components, layers);
        ASSERT_TRUE(assets.LoadFolder(FixtureRoot(), {"fixtures", {}}))
            << ::testing::PrintToString(assets.Problems());
        tree = assets.Get<BehaviorTreeAsset>("trees/Courier");
        ASSERT_NE(tree, nullptr);
    }
    // The database is gone; the tree's task and type declarations still point into a live registry.
    EXPECT_FALSE(watch.expired());
    core::Scene scene("test");
    auto& agent = scene.CreateObject("agent").AddComponent<TestAgent>();
    // Declared after the scene and the agent, the runner is destroyed before them and does not
    // outlive the agent it works on.
    TreeRunner runner(tree, agent);
    runner.GetBlackboard().Bind("Jobs", agent.Jobs);
    runner.Tick();
    tree.reset();
    EXPECT_FALSE(watch.expired()); // the runner still holds the tree
}

// A tree that cannot be loaded does not throw out of LoadFolder: the call returns false and the
// failure is kept as a line in Problems.
TEST_F(TreeLoadingTest, BrokenTreeBecomesOneProblemNamingTheFile) {
    content::AssetDatabase assets;
    RegisterBehaviorTreeAssets(assets, Registry);
    const auto root = std::filesystem::path(::testing::TempDir()) / "bt-broken";
    std::filesystem::create_directories(root / "trees");
    {
        // The enclosing block closes the stream, so the text is written out before LoadFolder
        // reads the file.
        std::ofstream file(root / "trees/Broken.json");
        file << TreeJson(R"({"Node": "Action", "Task": "Fly"})");
    }
    EXPECT_FALSE(assets.LoadFolder(root, {"content", {}}));
    // The line starts with the label passed to LoadFolder, not with the temporary folder, so the
    // expected text does not vary between machines.
    EXPECT_THAT(assets.Problems(), ElementsAre("content/trees/Broken.json: Root.Task: unknown task \"Fly\""));
    std::filesystem::remove_all(root);
}

// One faulty tree and the error it must cause. Field is compared in full but Problem as a
// substring, so a row may quote just the telling part of a message.
struct InvalidCase {
    std::string Name;
    std::string Json;
    std::string Field;
    std::string Problem;
};

// GoogleTest prints a parameter through this operator, so a failing row shows its name instead of
// a raw dump of the struct.
std::ostream& operator<<(std::ostream& out, const InvalidCase& c) {
    return out << c.Name;
}

class InvalidTreeTest : public ::testing::TestWithParam<InvalidCase> {};

// Offers a list, a variable of its element type, a float and a bool, so that a row can name a
// variable of the wrong kind. InvalidCases reads this string while it is being initialised, so the
// definition has to stay above that table.
const std::string Vars = R"({"Jobs": {"Type": "List<Job>", "Bound": true}, "Current": {"Type": "Job"},
                             "Speed": {"Type": "float"}, "Flag": {"Type": "bool"}})";

TEST_P(InvalidTreeTest, FailsWithTheFileAndTheField) {
    const InvalidCase& c = GetParam();
    TaskRegistry registry;
    testing::RegisterTestTasks(registry);
    // FAIL ends the test if ParseTree returns normally. An exception of another type is not caught
    // here, and GoogleTest reports it as a failure.
    try {
        testing::ParseTree(registry, c.Json, "content/trees/Bad.json");
        FAIL() << "loaded";
    } catch (const content::ContentError& error) {
        EXPECT_EQ(error.File(), "content/trees/Bad.json");
        EXPECT_EQ(error.Field(), c.Field);
        EXPECT_THAT(error.Problem(), HasSubstr(c.Problem));
    }
}

// Field paths count list entries from zero: a bad task in the first child gives
// Root.Children[0].Task. In the MisspelledField row, Chlid also leaves the Repeat without a Child,
// and the unknown field is the one that must be reported.
const InvalidCase InvalidCases[] = {
    {"UnknownNode", TreeJson(R"({"Node": "Loop"})"), "Root.Node", "unknown node type \"Loop\""},
    {"UnknownTask", TreeJson(R"({"Node": "Sequence", "Children": [{"Node": "Action", "Task": "Fly"}]})"),
     "Root.Children[0].Task", "unknown task \"Fly\""},
    {"ConditionUsedAsAction", TreeJson(R"({"Node": "Action", "Task": "Cond"})"), "Root.Task",
     "Cond is a condition task, not an action"},
    {"UnknownParameter",
     TreeJson(R"({"Node": "Action", "Task": "Act", "Parameters": {"Idd": "Speed"}})", Vars),
     "Root.Parameters.Idd", "Act has no parameter \"Idd\""},
    {"UndeclaredVariable",
     TreeJson(R"({"Node": "Action", "Task": "Record", "Parameters": {"Job": "Missing"}})", Vars),
     "Root.Parameters.Job", "undeclared variable \"Missing\""},
    {"ParameterTypeMismatch",
     TreeJson(R"({"Node": "Action", "Task": "Record", "Parameters": {"Speed": "Current"}})", Vars),
     "Root.Parameters.Speed", "parameter Speed is a float but variable \"Current\" is a Job"},
    {"InlineValueOfTheWrongForm",
     TreeJson(R"({"Node": "Action", "Task": "Act", "Parameters": {"Id": {"Value": "three"}}})"),
     "Root.Parameters.Id.Value", ""},
    {"UnknownVariableType", TreeJson(Act(1), R"({"Where": {"Type": "Place"}})"), "Variables.Where.Type",
     "unknown type \"Place\""},
    {"ValueForATypeWithoutConstants", TreeJson(Act(1), R"({"Current": {"Type": "Job", "Value": 3}})"),
     "Variables.Current.Value", "a Job cannot be given a value here"},
    {"ValueOfABoundVariable", TreeJson(Act(1), R"({"Speed": {"Type": "float", "Bound": true, "Value": 3}})"),
     "Variables.Speed.Value", "a Bound variable takes its value from the agent"},
    {"IteratorOverANonList",
     TreeJson(R"({"Node": "Iterator", "List": "Speed", "Element": "Current", "Child": )" + Act(1) + "}",
              Vars),
     "Root.List", "variable \"Speed\" is a float, not a list"},
    {"IteratorElementOfAnotherType",
     TreeJson(R"({"Node": "Iterator", "List": "Jobs", "Element": "Speed", "Child": )" + Act(1) + "}", Vars),
     "Root.Element", "variable \"Speed\" is a float but the elements of List<Job> are Job"},
    {"IsTrueOnANonBool", TreeJson(R"({"Node": "IsTrue", "Variable": "Speed"})", Vars), "Root.Variable",
     "variable \"Speed\" is a float, not a bool"},
    {"ListNotEmptyOnANonList", TreeJson(R"({"Node": "ListNotEmpty", "Variable": "Flag"})", Vars),
     "Root.Variable", "variable \"Flag\" is a bool, not a list"},
    {"MisspelledField", TreeJson(R"({"Node": "Repeat", "Chlid": )" + Act(1) + "}"), "Root.Chlid",
     "unknown field"},
    {"MissingChild", TreeJson(R"({"Node": "Inverter"})"), "Root.Child", "missing field"},
    {"EmptyComposite", TreeJson(R"({"Node": "Selector", "Children": []})"), "Root.Children",
     "expected a list of at least one node"},
    {"BadStopOn",
     TreeJson(R"({"Node": "Iterator", "List": "Jobs", "Element": "Current", "StopOn": "Never", "Child": )" +
                  Act(1) + "}",
              Vars),
     "Root.StopOn", "expected \"Success\" or \"Failure\""},
    {"MissingRoot", R"({"type": "BehaviorTree"})", "Root", "missing field"},
};

// Name becomes part of the test's name, so it must be unique in the table and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, InvalidTreeTest, ::testing::ValuesIn(InvalidCases),
                         [](const auto& info) { return info.param.Name; });

TEST(TaskRegistryTest, DeclaresEachTaskWithItsParametersAndRefusesSetUpMistakes) {
    TaskRegistry registry;
    testing::RegisterTestTasks(registry);
    const TaskInfo* record = registry.FindTask("Record");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Kind, TaskKind::Action);
    ASSERT_EQ(record->Parameters.size(), 2u);
    // Parameters come out in the order in which RecordJob declares its members, Job before Speed.
    EXPECT_EQ(record->Parameters[0].Name, "Job");
    EXPECT_EQ(record->Parameters[0].Type->Name, "Job");
    EXPECT_EQ(record->Parameters[1].Type, registry.FindType("float"));
    EXPECT_EQ(registry.FindTask("Cond")->Kind, TaskKind::Condition);
    // Pointers are compared, so the element must be the very type object registered as Job, not an
    // equal copy.
    EXPECT_EQ(registry.FindType("List<Job>")->Element, registry.FindType("Job"));

    // Task names and C++ types are each registered once: Act is taken, and float is already known
    // under its own name, so adding it as Number is refused too.
    EXPECT_THROW(registry.RegisterTask<testing::ScriptedAction>("Act"), std::logic_error);
    EXPECT_THROW(registry.RegisterType<float>("Number"), std::logic_error);
    TaskRegistry bare; // the job types are not registered here
    // A task's parameter types and a list's element type must be registered first, which is why
    // RegisterTestTasks adds Job before the list and Record.
    EXPECT_THROW(bare.RegisterTask<testing::RecordJob>("Record"), std::logic_error);
    EXPECT_THROW(bare.RegisterListType<std::vector<std::shared_ptr<Job>>>("List<Job>"), std::logic_error);
}

} // namespace
} // namespace engine::bt

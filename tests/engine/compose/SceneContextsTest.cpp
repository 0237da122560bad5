/*
 * Loads scenes through a SceneManager and checks which dependency container each one ends up with.
 * The fixture registers a "Stage" scene, whose context is a stage, and a "UI" scene, whose context
 * names that stage as parent. Bindings sit at two levels: the journal in the project container and
 * StageService in the stage's. A Consumer in both scenes records what it was given and whether
 * that came before Awake. The stage has to be loaded before the UI, and the last test checks the
 * error when it is not.
 */
#include "engine/compose/SceneContexts.h"

#include "engine/compose/SceneContext.h"
#include "engine/core/SceneObject.h"
#include "engine/di/IInstaller.h"

#include <gtest/gtest.h>

namespace engine::compose {
namespace {

struct Journal {
    std::vector<std::string> Lines;
};

// Needs the Journal, which no stage installer binds, so building this service in a stage container
// also shows that lookups reach the project container. It keeps a reference, so the journal must
// outlive it.
struct StageService {
    using Inject = di::Inject<Journal&>;
    explicit StageService(Journal& journal) : Log(journal) {}
    Journal& Log;
};

// A scene component that is an installer, like the scene layout installers of a stage.
class LayoutInstaller final : public core::Component, public di::IInstaller {
public:
    void InstallBindings(di::Container& container) override {
        container.Bind<StageService>().AsSingle();
        Installed = true;
    }
    bool Installed = false;
};

class Consumer final : public core::Component {
public:
    // Receives the injected service. Until it runs, Service is null, which is what Awake tests
    // for.
    void Init(StageService& service) { Service = &service; }
    StageService* Service = nullptr;
    bool InjectedBeforeAwake = false;

protected:
    // Stores the order of events at this moment. Looking at Service after the load could not tell
    // an injection before Awake from one after it.
    void Awake() override { InjectedBeforeAwake = Service != nullptr; }
};

class SceneContextsTest : public ::testing::Test {
protected:
    SceneContextsTest() {
        _project.Bind<Journal>().FromInstance(_journal);
        _project.Start();
        _injectors.Register<Consumer>();
        _injectors.Register<LayoutInstaller>();
        // The key has to match the string in the stage context's Installers list. The journal line
        // lets a test count how often the installer ran and for which scene.
        _contexts.RegisterInstaller("Named", [this](di::Container&, core::Scene& scene) {
            _journal.Lines.push_back("named installer for " + scene.Name());
        });
        _scenes.RegisterScene("Stage", [](core::Scene& scene) {
            auto& root = scene.CreateObject("Context");
            auto& context = root.AddComponent<SceneContext>();
            context.Installers = {"Named"};
            context.IsStage = true;
            root.AddComponent<LayoutInstaller>();
            scene.CreateObject("Consumer").AddComponent<Consumer>();
        });
        _scenes.RegisterScene("UI", [](core::Scene& scene) {
            scene.CreateObject("Context").AddComponent<SceneContext>().Parent = "Stage";
            scene.CreateObject("Consumer").AddComponent<Consumer>();
        });
    }

    // Drives a load for at most 10 frames, so one that never finishes fails the test instead of
    // hanging it. A failed ASSERT here returns from this helper only; the calling test carries on.
    void Load(const std::string& name, core::LoadSceneMode mode) {
        auto operation = _scenes.LoadScene(name, mode);
        for (int frame = 0; frame < 10 && !operation->IsDone(); ++frame) {
            _scenes.Update({});
        }
        ASSERT_TRUE(operation->IsDone());
        ASSERT_FALSE(operation->Failed()) << operation->Error();
    }

    // Members are destroyed in reverse order, so _contexts goes first and the journal last.
    // _contexts is built from the three members above it, and StageService refers to the journal,
    // so keep this order.
    Journal _journal;
    di::Container _project;
    ComponentInjectors _injectors;
    core::SceneManager _scenes;
    SceneContexts _contexts{_scenes, _project, _injectors};
};

TEST_F(SceneContextsTest, AStageSceneGetsItsOwnContextAndTheUISceneAChildOfIt) {
    Load("Stage", core::LoadSceneMode::Single);
    Load("UI", core::LoadSceneMode::Additive);
    core::Scene* stage = _scenes.GetScene("Stage");
    core::Scene* ui = _scenes.GetScene("UI");
    ASSERT_NE(_contexts.ContextOf(*stage), nullptr);
    EXPECT_EQ(_contexts.ContextOf(*ui)->Parent(), _contexts.ContextOf(*stage));
    // Exactly one line is expected after two loads, because the UI context lists no installers of
    // its own.
    EXPECT_EQ(_journal.Lines, std::vector<std::string>{"named installer for Stage"});

    auto* stageConsumer = stage->FindComponentOfType<Consumer>();
    auto* uiConsumer = ui->FindComponentOfType<Consumer>();
    EXPECT_TRUE(stageConsumer->InjectedBeforeAwake);
    EXPECT_TRUE(uiConsumer->InjectedBeforeAwake);
    // The UI resolves the stage's single.
    EXPECT_EQ(stageConsumer->Service, uiConsumer->Service);
}

TEST_F(SceneContextsTest, LoadingAnotherStageReplacesEveryContext) {
    Load("Stage", core::LoadSceneMode::Single);
    Load("UI", core::LoadSceneMode::Additive);
    Load("Stage", core::LoadSceneMode::Single);
    // The Single load removed both the old stage and the UI scene that hung on it, leaving one
    // scene.
    EXPECT_EQ(_scenes.SceneCount(), 1u);
    Load("UI", core::LoadSceneMode::Additive);
    StageService* second = _scenes.GetScene("UI")->FindComponentOfType<Consumer>()->Service;
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(second, _scenes.GetScene("Stage")->FindComponentOfType<Consumer>()->Service);
}

TEST_F(SceneContextsTest, AUISceneWithoutAStageStopsWithAClearMessage) {
    auto operation = _scenes.LoadScene("UI", core::LoadSceneMode::Single);
    std::string message;
    // Does not use Load, because the error leaves Update as an exception. The loop stops at the
    // first message. If nothing is thrown, message stays empty, find returns npos and the check
    // below fails.
    for (int frame = 0; frame < 10 && !operation->IsDone() && message.empty(); ++frame) {
        try {
            _scenes.Update({});
        } catch (const std::exception& error) {
            message = error.what();
        }
    }
    EXPECT_NE(message.find("scene UI needs a stage context"), std::string::npos) << message;
}

} // namespace
} // namespace engine::compose

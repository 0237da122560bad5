/*
 * Steps a scene manager frame by frame and compares the order of everything it sets off. The
 * fixture registers builders for three small scenes and adds load and unload listeners; builders,
 * listeners and the recorder components write to one shared journal, so one list of strings shows
 * how their calls interleave. Requests for known scenes return operations that advance as Update
 * runs, so a test makes a request, steps with Frame or RunUntilDone, then takes the journal.
 * Taking it also empties it, which keeps the next expectation free of older entries.
 */
#include "engine/core/SceneManager.h"

#include "Recorder.h"

#include "engine/io/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine::core {
namespace {

using ::testing::ElementsAre;
using testing::Recorder;

class SceneManagerTest : public ::testing::Test {
protected:
    SceneManagerTest() {
        for (const char* name : {"Loader", "Stage", "UI"}) {
            // The builder runs frames later, after this loop is over, so name is captured by
            // value. The pointer stays valid because it refers to a string literal.
            _scenes.RegisterScene(name, [this, name](Scene& scene) {
                _journal.push_back(std::string("build ") + name);
                scene.CreateObject(std::string(name) + "Object").AddComponent<Recorder>(_journal, true);
            });
        }
        _scenes.AddSceneLoadedListener(
            [this](Scene& scene) { _journal.push_back("loaded " + scene.Name()); });
        _scenes.AddSceneUnloadingListener(
            [this](Scene& scene) { _journal.push_back("unloading " + scene.Name()); });
    }

    void Frame() { _scenes.Update(FrameTime{0.1f, 0.1f, _frame++}); }
    // Ten frames is the limit, so an operation that hangs fails the assertion instead of looping
    // forever. A failed ASSERT leaves this helper but not the calling test.
    void RunUntilDone(const SceneOperation& operation) {
        for (int i = 0; i < 10 && !operation.IsDone(); ++i) {
            Frame();
        }
        ASSERT_TRUE(operation.IsDone());
    }
    std::vector<std::string> TakeJournal() { return std::exchange(_journal, {}); }
    std::vector<std::string> LoadedNames() const {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < _scenes.SceneCount(); ++i) {
            names.push_back(_scenes.GetSceneAt(i).Name());
        }
        return names;
    }

    // Declared before the manager and so destroyed after it: recorders in scenes still loaded hold
    // this journal and may write to it while they are torn down.
    std::vector<std::string> _journal;
    SceneManager _scenes;
    std::uint64_t _frame = 0;
};

TEST_F(SceneManagerTest, LoadAdvancesOverFramesAndListenersRunBeforeAwake) {
    auto operation = _scenes.LoadScene("Stage", LoadSceneMode::Additive);
    bool completed = false;
    operation->OnCompleted([&] { completed = true; });
    EXPECT_FLOAT_EQ(operation->Progress(), 0.0f);

    std::vector<float> progress;
    while (!operation->IsDone()) {
        Frame();
        progress.push_back(operation->Progress());
    }
    // A load takes three frames here: 1/3 after the first, 2/3 after the second, and 1 after the
    // third, in which IsDone also turns true and ends the loop.
    EXPECT_THAT(progress, ElementsAre(1.0f / 3.0f, 2.0f / 3.0f, 1.0f));
    EXPECT_TRUE(completed);
    EXPECT_FALSE(operation->Failed());
    // The frame that makes the scene live also starts and updates it.
    EXPECT_THAT(TakeJournal(),
                ElementsAre("build Stage", "loaded Stage", "StageObject.Awake", "StageObject.OnEnable",
                            "StageObject.Start", "StageObject.Update"));
    ASSERT_NE(_scenes.GetScene("Stage"), nullptr);
}

TEST_F(SceneManagerTest, AdditiveScenesUpdateInLoadOrderAndSingleUnloadsThemAll) {
    RunUntilDone(*_scenes.LoadScene("Stage", LoadSceneMode::Additive));
    RunUntilDone(*_scenes.LoadScene("UI", LoadSceneMode::Additive));
    TakeJournal();
    Frame();
    EXPECT_THAT(TakeJournal(), ElementsAre("StageObject.Update", "UIObject.Update"));

    std::vector<Recorder*> recorders;
    _scenes.FindComponentsOfType(false, recorders);
    EXPECT_EQ(recorders.size(), 2u);

    // No mode is given, and the load replaces what is there: the first frame already unloads both
    // scenes, the one loaded last going first.
    auto operation = _scenes.LoadScene("Loader");
    Frame();
    EXPECT_THAT(TakeJournal(),
                ElementsAre("unloading UI", "UIObject.OnDisable", "UIObject.OnDestroy", "unloading Stage",
                            "StageObject.OnDisable", "StageObject.OnDestroy"));
    // The old scenes are gone before the new one is live, so for a while the manager holds no
    // scene.
    EXPECT_EQ(_scenes.SceneCount(), 0u);
    RunUntilDone(*operation);
    EXPECT_THAT(LoadedNames(), ElementsAre("Loader"));
}

TEST_F(SceneManagerTest, OperationsRunOneAfterAnother) {
    auto stage = _scenes.LoadScene("Stage", LoadSceneMode::Additive);
    auto ui = _scenes.LoadScene("UI", LoadSceneMode::Additive);
    // Stage is not loaded yet, but its load is queued ahead, so the request is accepted. With no
    // such load waiting, the same call fails at once, as the unknown scene test shows.
    auto unload = _scenes.UnloadScene("Stage");
    EXPECT_TRUE(_scenes.IsBusy());
    RunUntilDone(*unload);
    EXPECT_TRUE(stage->IsDone());
    EXPECT_TRUE(ui->IsDone());
    EXPECT_FALSE(unload->Failed());
    EXPECT_THAT(LoadedNames(), ElementsAre("UI"));
    EXPECT_FALSE(_scenes.IsBusy());
}

TEST_F(SceneManagerTest, UnknownScenesFailAtOnceWithAnError) {
    io::ScopedLogCapture log;
    auto load = _scenes.LoadScene("Nowhere");
    auto unload = _scenes.UnloadScene("Stage");
    // A refused request still counts as done with full progress, so code that waits on IsDone does
    // not wait forever; Failed tells the two endings apart.
    for (const auto* operation : {load.get(), unload.get()}) {
        EXPECT_TRUE(operation->IsDone());
        EXPECT_TRUE(operation->Failed());
        EXPECT_FLOAT_EQ(operation->Progress(), 1.0f);
    }
    EXPECT_THAT(log.Lines(io::LogChannel::Error), ElementsAre("SceneManager: no scene named Nowhere",
                                                              "SceneManager: scene Stage is not loaded"));
    EXPECT_FALSE(_scenes.IsBusy());
}

TEST_F(SceneManagerTest, ABuilderThatThrowsFailsItsOperationAndLeavesNoScene) {
    _scenes.RegisterScene("Broken", [this](Scene& scene) {
        // The recorder is in place before the throw, so if the half-built scene were woken, the
        // journal would show it.
        scene.CreateObject("Half").AddComponent<Recorder>(_journal);
        throw std::runtime_error("scenes/Broken.json: Objects[0].name: expected a string");
    });
    auto operation = _scenes.LoadScene("Broken", LoadSceneMode::Additive);
    Frame();
    // The builder runs in the second frame. Its exception comes out of Update and is also kept as
    // the operation's error text.
    EXPECT_THROW(Frame(), std::runtime_error);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->Error(), "scenes/Broken.json: Objects[0].name: expected a string");
    EXPECT_EQ(_scenes.SceneCount(), 0u);
    EXPECT_FALSE(_scenes.IsBusy());
    EXPECT_TRUE(_journal.empty()) << "a half-built scene never wakes";
    // One more frame checks that the manager can still be updated after the failure.
    Frame();
}

TEST_F(SceneManagerTest, ListenersCanBeRemovedFromInsideTheirCall) {
    SceneManager::ListenerId id = 0;
    int calls = 0;
    // The listener captures id by reference because the number is assigned only once the add call
    // has returned.
    id = _scenes.AddSceneLoadedListener([&](Scene&) {
        ++calls;
        _scenes.RemoveListener(id);
    });
    RunUntilDone(*_scenes.LoadScene("Stage", LoadSceneMode::Additive));
    RunUntilDone(*_scenes.LoadScene("UI", LoadSceneMode::Additive));
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace engine::core

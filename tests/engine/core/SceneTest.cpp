/*
 * Checks a scene's component lifecycle, update order, deferred destruction and queries, and also
 * the layer and tag tables. Recorder components write each callback into a journal as object name
 * and event, and the tests compare that list after changing the hierarchy or running a frame. The
 * fixture's Frame calls the scene's phases in a fixed order: pending starts, then updates, then
 * removal of destroyed objects. Changes made outside a frame, such as SetActive, show in the
 * journal at once, while Start and Update entries need a Frame.
 */
#include "engine/core/Scene.h"

#include "Recorder.h"

#include "engine/core/Layers.h"
#include "engine/core/Tags.h"
#include "engine/io/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::core {
namespace {

using ::testing::ElementsAre;
using testing::Recorder;

// The two marker types have no behaviour; queries tell them apart by type alone.
class Marker : public Component {};
class OtherMarker : public Component {};

class SceneTest : public ::testing::Test {
protected:
    // Runs one frame's worth of scene phases.
    void Frame() {
        // Starts run before updates, so a component can start and get its first update in one
        // frame. The flush comes last, when no update is running any more.
        _scene.RunPendingStarts();
        _scene.RunUpdates(FrameTime{0.1f, 0.1f, _frame++});
        _scene.FlushDestroyed();
    }
    std::vector<std::string> TakeJournal() { return std::exchange(_journal, {}); }

    // Must outlive the scene, whose destructor still calls OnDisable and OnDestroy on recorders
    // that write here; hence it is declared first.
    std::vector<std::string> _journal;
    Scene _scene{"Test"};
    std::uint64_t _frame = 0;
};

TEST_F(SceneTest, LifecycleRunsAwakeEnableStartUpdateInOrder) {
    SceneObject& object = _scene.CreateObject("A");
    object.AddComponent<Recorder>(_journal, true);
    EXPECT_THAT(TakeJournal(), ElementsAre("A.Awake", "A.OnEnable"));

    Frame();
    Frame();
    EXPECT_THAT(TakeJournal(), ElementsAre("A.Start", "A.Update", "A.Update"));

    object.SetActive(false);
    // A frame passes while the object is inactive and leaves no Update entry between the disable
    // and the enable.
    Frame();
    object.SetActive(true);
    EXPECT_THAT(TakeJournal(), ElementsAre("A.OnDisable", "A.OnEnable"));
}

TEST_F(SceneTest, ActivationFollowsTheHierarchy) {
    SceneObject& parent = _scene.CreateObject("P");
    SceneObject& child = _scene.CreateObject("C", &parent.GetTransform());
    SceneObject& hidden = _scene.CreateObject("H", &parent.GetTransform());
    hidden.SetActive(false);
    for (SceneObject* object : {&parent, &child, &hidden}) {
        object->AddComponent<Recorder>(_journal);
    }
    TakeJournal();

    parent.SetActive(false);
    // H is missing because it was already inactive by its own flag and so had nothing to disable.
    EXPECT_THAT(TakeJournal(), ElementsAre("P.OnDisable", "C.OnDisable"));
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The child's own flag is untouched by the parent; only its state in the hierarchy changes.
    // That is why it comes back when the parent does.
    EXPECT_TRUE(child.ActiveSelf());

    hidden.SetActive(true); // still under an inactive parent
    EXPECT_TRUE(TakeJournal().empty());
    parent.SetActive(true);
    EXPECT_THAT(TakeJournal(), ElementsAre("P.OnEnable", "C.OnEnable", "H.OnEnable"));

    // Moving under an inactive parent disables, as does disabling the component itself.
    SceneObject& off = _scene.CreateObject("Off");
    off.SetActive(false);
    child.GetTransform().SetParent(&off.GetTransform());
    child.GetComponent<Recorder>()->SetEnabled(false);
    child.GetTransform().SetParent(nullptr);
    // The move under Off gives the one entry. Disabling the component after that is silent, since
    // it was not running, and moving it back to the top does not enable it, since its own flag is
    // now off.
    EXPECT_THAT(TakeJournal(), ElementsAre("C.OnDisable"));
    EXPECT_FALSE(child.GetComponent<Recorder>()->IsActiveAndEnabled());
}

TEST_F(SceneTest, StartWaitsUntilTheComponentIsFirstActive) {
    SceneObject& object = _scene.CreateObject("A");
    object.SetActive(false);
    auto& recorder = object.AddComponent<Recorder>(_journal, true);
    Frame();
    // Awake runs although the object is inactive; OnEnable and Start wait for activation.
    EXPECT_THAT(TakeJournal(), ElementsAre("A.Awake"));

    object.SetActive(true);
    object.SetActive(false); // enabled and disabled again before any frame
    // The start is still pending but the object is inactive again, so this frame passes it over
    // without losing it.
    Frame();
    object.SetActive(true);
    Frame();
    EXPECT_THAT(TakeJournal(), ElementsAre("A.OnEnable", "A.OnDisable", "A.OnEnable", "A.Start", "A.Update"));
    // Three frames ran, but the object was active in the last one only.
    EXPECT_EQ(recorder.Updates, 1);
}

TEST_F(SceneTest, UpdatesFollowObjectCreationOrderWhateverTheRegistrationOrder) {
    SceneObject& first = _scene.CreateObject("First");
    SceneObject& second = _scene.CreateObject("Second");
    second.AddComponent<Recorder>(_journal, true);
    // Created with updates off and switched on after a frame, so First joins the updaters later
    // than Second although its object is older.
    auto& late = first.AddComponent<Recorder>(_journal, false);
    first.GetTransform().SetAsLastSibling(); // sibling order does not change update order
    Frame();
    late.SetWantsUpdate(true);
    TakeJournal();
    Frame();
    EXPECT_THAT(TakeJournal(), ElementsAre("First.Update", "Second.Update"));
}

TEST_F(SceneTest, ChangesDuringUpdateAreSafeAndTakeEffectInAFixedWay) {
    auto& a = _scene.CreateObject("A").AddComponent<Recorder>(_journal, true);
    auto& b = _scene.CreateObject("B").AddComponent<Recorder>(_journal, true);
    auto& c = _scene.CreateObject("C").AddComponent<Recorder>(_journal, true);
    Frame();
    TakeJournal();

    bool once = true;
    a.OnUpdate = [&](Recorder&) {
        // exchange returns the old value, so the changes below happen in the first call and later
        // calls return here.
        if (!std::exchange(once, false)) {
            return;
        }
        b.Object().SetActive(false);                                       // skipped this frame
        _scene.CreateObject("New").AddComponent<Recorder>(_journal, true); // starts next frame
        c.SetWantsUpdate(false);                                           // leaves at once
    };
    Frame();
    // B and C come after A in the same pass, and both are left out of it. New wakes at once, but
    // its Start has to wait, since this frame's starts are already done.
    EXPECT_THAT(TakeJournal(), ElementsAre("A.Update", "B.OnDisable", "New.Awake", "New.OnEnable"));
    Frame();
    EXPECT_THAT(TakeJournal(), ElementsAre("New.Start", "A.Update", "New.Update"));
    // A, B and New: an inactive component stays registered, while C left the list when it stopped
    // wanting updates.
    EXPECT_EQ(_scene.UpdaterCount(), 3u);
}

TEST_F(SceneTest, CreationBatchHooksEveryComponentBeforeAnyAwake) {
    std::vector<std::string> hooked;
    {
        // While the batch is open, components can be added without waking. This gives the hook in
        // Commit a chance to fill in every one of them before the first Awake, which may rely on
        // the others.
        Scene::CreationBatch batch(_scene);
        SceneObject& root = _scene.CreateObject("Root");
        root.AddComponent<Recorder>(_journal);
        _scene.CreateObject("Child", &root.GetTransform()).AddComponent<Recorder>(_journal);
        EXPECT_TRUE(_journal.empty());
        batch.Commit([&](Component& component) {
            hooked.push_back(component.Object().Name());
            EXPECT_TRUE(_journal.empty()) << "hooked after an Awake";
            component.Object().AddComponent<Marker>(); // added by the hook: awoken, not hooked
        });
    }
    // The markers added by the hook do not appear, so the hook does not feed itself without end.
    EXPECT_THAT(hooked, ElementsAre("Root", "Child"));
    EXPECT_THAT(TakeJournal(), ElementsAre("Root.Awake", "Root.OnEnable", "Child.Awake", "Child.OnEnable"));
}

TEST_F(SceneTest, DestroyIsDeferredAndTakesTheChildren) {
    SceneObject& parent = _scene.CreateObject("P");
    parent.AddComponent<Recorder>(_journal, true);
    _scene.CreateObject("C", &parent.GetTransform()).AddComponent<Recorder>(_journal, true);
    SceneObject& keep = _scene.CreateObject("K");
    Frame();
    TakeJournal();

    parent.Destroy();
    // From here the parent and its child are out of reach for FindObject, but their memory stays
    // valid and they still count: P, C and K make three.
    EXPECT_TRUE(parent.IsDestroyed());
    EXPECT_EQ(_scene.FindObject("C"), nullptr);
    EXPECT_EQ(_scene.ObjectCount(), 3u);
    _scene.FlushDestroyed();
    // The whole branch is disabled before anything in it is destroyed, parent before child in both
    // passes.
    EXPECT_THAT(TakeJournal(), ElementsAre("P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"));
    EXPECT_EQ(_scene.ObjectCount(), 1u);
    EXPECT_EQ(&_scene.GetRoot(0), &keep);
    EXPECT_EQ(_scene.UpdaterCount(), 0u);
}

TEST_F(SceneTest, TheSceneTearsDownWhatIsLeftWhenItGoes) {
    // Lives outside the block so that it can be read after the scene's destructor has written to
    // it.
    std::vector<std::string> journal;
    {
        Scene scene("Temporary");
        scene.CreateObject("A").AddComponent<Recorder>(journal);
        SceneObject& inactive = scene.CreateObject("B");
        inactive.SetActive(false);
        inactive.AddComponent<Recorder>(journal);
        journal.clear();
    }
    // B was inactive from before its recorder was added, so it has no OnDisable, but it is still
    // destroyed.
    EXPECT_THAT(journal, ElementsAre("A.OnDisable", "A.OnDestroy", "B.OnDestroy"));
}

TEST_F(SceneTest, QueriesWalkTheHierarchyInOrder) {
    SceneObject& root = _scene.CreateObject("Root");
    SceneObject& inactive = _scene.CreateObject("Inactive", &root.GetTransform());
    SceneObject& leaf = _scene.CreateObject("Leaf", &inactive.GetTransform());
    SceneObject& second = _scene.CreateObject("Second");
    // Puts Second ahead of Root, so hierarchy order differs from creation order and the results
    // show which one the queries follow.
    second.GetTransform().SetAsFirstSibling();
    inactive.SetActive(false);
    inactive.SetTag("Spot");
    leaf.SetTag("Spot");
    second.SetTag("Spot");
    auto& rootMarker = root.AddComponent<Marker>();
    auto& leafMarker = leaf.AddComponent<Marker>();
    auto& secondMarker = second.AddComponent<Marker>();
    leaf.AddComponent<OtherMarker>();

    std::vector<Marker*> markers;
    _scene.FindComponentsOfType(true, markers);
    EXPECT_THAT(markers, ElementsAre(&secondMarker, &rootMarker, &leafMarker));
    // The same vector is passed again and ends with two entries, so a query replaces the contents
    // instead of appending. Leaf drops out because its parent is inactive.
    _scene.FindComponentsOfType(false, markers);
    EXPECT_THAT(markers, ElementsAre(&secondMarker, &rootMarker));
    root.GetComponentsInChildren(true, markers);
    EXPECT_THAT(markers, ElementsAre(&rootMarker, &leafMarker));

    std::vector<SceneObject*> tagged;
    _scene.FindAllWithTag("Spot", true, tagged);
    EXPECT_THAT(tagged, ElementsAre(&second, &inactive, &leaf));
    EXPECT_EQ(_scene.FindWithTag("Spot"), &second);
    // Without the extra argument, inactive objects are skipped, and Leaf counts as inactive
    // through its parent.
    EXPECT_EQ(_scene.FindObject("Leaf"), nullptr);
    EXPECT_EQ(_scene.FindObject("Leaf", true), &leaf);
    EXPECT_TRUE(leaf.CompareTag("Spot"));

    EXPECT_EQ(leaf.GetComponentInParent<Marker>(), &leafMarker);
    // The search begins at the object itself and climbs. This object has no marker, so Root's is
    // found; Leaf above found its own.
    EXPECT_EQ(inactive.GetComponentInParent<Marker>(), &rootMarker);
    EXPECT_EQ(leaf.GetComponent<OtherMarker>()->GetComponentInParent<Marker>(), &leafMarker);
    EXPECT_EQ(root.GetComponentInChildren<OtherMarker>(), nullptr);
    EXPECT_NE(root.GetComponentInChildren<OtherMarker>(true), nullptr);
    EXPECT_EQ(_scene.FindComponentOfType<OtherMarker>(), nullptr);
}

TEST(LayersTest, NamesAndMasks) {
    Layers layers;
    io::ScopedLogCapture log;
    EXPECT_EQ(layers.IndexOf("Default"), 0);
    EXPECT_EQ(layers.IndexOf("UI"), 5);
    EXPECT_TRUE(layers.Set(8, "Vehicle"));
    EXPECT_TRUE(layers.Set(8, "Vehicle")); // naming a slot again with its own name is fine
    // Slot 8 already holds this name, and a name may stand for one slot only, or IndexOf would be
    // ambiguous.
    EXPECT_FALSE(layers.Set(9, "Vehicle"));
    EXPECT_FALSE(layers.Set(32, "Far"));
    EXPECT_FALSE(layers.Set(10, ""));
    EXPECT_EQ(log.Lines(io::LogChannel::Error).size(), 3u);
    EXPECT_EQ(layers.NameOf(8), "Vehicle");
    EXPECT_EQ(layers.NameOf(40), "");
    EXPECT_EQ(layers.IndexOf("Missing"), -1);
    // The unknown name adds no bit: slots 8 and 5 give 256 + 32 = 288.
    EXPECT_EQ(layers.Mask({"Vehicle", "UI", "Missing"}), (1u << 8) | (1u << 5));

    Tags tags;
    tags.Add("EventSystem");
    tags.Add("EventSystem");
    EXPECT_TRUE(tags.Contains("Untagged"));
    EXPECT_TRUE(tags.Contains("EventSystem"));
    EXPECT_FALSE(tags.Contains("eventsystem"));
    // Untagged is there from the start and the repeated tag counts once, which makes two.
    EXPECT_EQ(tags.All().size(), 2u);
}

} // namespace
} // namespace engine::core

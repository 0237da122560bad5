/*
 * Steps TweenManager by hand with chosen time steps and checks the resulting values, callbacks and
 * handle states. The fixture gives each test its own manager, and tweens advance when Update or
 * ManualUpdate is called, or jump to their end when completed. Callbacks append to a shared event
 * list, so their order can be compared. Much of the care goes into callbacks that kill, create or
 * step tweens during a running step, and into handles that outlive their tween. The transform
 * tests do the same with objects in a small scene.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace engine::tween {
namespace {

class TweenManagerTest : public testing::Test {
protected:
    // A one-second linear tween of `value` from 0 to 10.
    Tween Linear(float& value, float end = 10.0f, float duration = 1.0f) {
        return tweens.To(value, end, duration).SetEase(Ease::Linear);
    }

    TweenManager tweens;
    std::vector<std::string> events;
};

TEST_F(TweenManagerTest, RunsToTheEndWithEachCallbackInOrder) {
    float value = 0.0f;
    Tween tween = Linear(value)
                      .OnStart([&] { events.push_back("start"); })
                      .OnUpdate([&] { events.push_back("update"); })
                      .OnComplete([&] { events.push_back("complete"); })
                      .OnKill([&] { events.push_back("kill"); });
    // No target was set, so the address of the value itself serves as the key.
    EXPECT_TRUE(tweens.IsTweening(&value));
    tweens.Update(0.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    tweens.Update(0.5f);
    EXPECT_FLOAT_EQ(value, 7.5f);
    // The steps now add up to 1.25 s for a tween of 1 s.
    tweens.Update(0.5f);
    EXPECT_EQ(value, 10.0f); // exactly the end, not an overshoot
    // Start comes with the first step, the final step still reports an update before complete, and
    // kill follows although nothing called Kill.
    EXPECT_EQ(events, (std::vector<std::string>{"start", "update", "update", "update", "complete", "kill"}));
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(tweens.IsTweening(&value));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, DelayHoldsTheStartAndTheStartValueIsReadAfterIt) {
    float value = 0.0f;
    Tween tween = Linear(value).SetDelay(0.5f).OnStart([&] { events.push_back("start"); });
    tweens.Update(0.25f);
    tweens.Update(0.2f);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tweens.IsTweening(&value)); // a delayed tween counts as tweening
    value = 4.0f;                           // changed while waiting: the tween starts from here
    // The delay has 0.05 s left, and the rest of this step counts toward the run: halfway from 4
    // to 10 is 7.
    tweens.Update(0.55f);                   // 0.5 s into the run
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    EXPECT_FLOAT_EQ(value, 7.0f);
}

TEST_F(TweenManagerTest, ZeroDurationCompletesAtTheFirstStep) {
    float value = 1.0f;
    bool completed = false;
    tweens.To(value, 3.0f, 0.0f).OnComplete([&] { completed = true; });
    // Even a tween without duration waits for a step; it does not finish while it is being set up.
    EXPECT_FALSE(completed);
    // A step of no length is enough, so progress cannot simply be elapsed time over duration,
    // which would be 0 / 0.
    tweens.Update(0.0f);
    EXPECT_TRUE(completed);
    EXPECT_EQ(value, 3.0f);
}

TEST_F(TweenManagerTest, RelativeEndAddsToTheStartValue) {
    float value = 5.0f;
    // The 3 is a distance here, giving 5 + 3. The call comes after the tween was made, so the
    // final end value cannot be settled at creation.
    Linear(value, 3.0f).SetRelative();
    tweens.Update(1.0f);
    EXPECT_EQ(value, 8.0f);
}

struct LoopCase {
    const char* Name;
    // The number of runs in total, so 1 plays once; -1 repeats without end.
    int Loops;
    LoopType Type;
    std::vector<float> Expected; // after each 0.5 s step of a 1 s tween from 0 to 10
    bool ActiveAtEnd;
};

class TweenLoopTest : public TweenManagerTest, public testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, FollowsTheLoopPattern) {
    const LoopCase& c = GetParam();
    float value = 0.0f;
    int completions = 0;
    Tween tween = Linear(value).SetLoops(c.Loops, c.Type).OnComplete([&] { ++completions; });
    for (std::size_t i = 0; i < c.Expected.size(); ++i) {
        tweens.Update(0.5f);
        EXPECT_FLOAT_EQ(value, c.Expected[i]) << "after step " << i + 1;
    }
    EXPECT_EQ(tween.IsActive(), c.ActiveAtEnd);
    // Completion is reported once after the last loop, not after each one, and an endless tween
    // does not report it.
    EXPECT_EQ(completions, c.ActiveAtEnd ? 0 : 1);
}

// Where one loop meets the next, Restart already shows the start value, so RestartTwice reads 0
// after 1 s, but the last loop stays on 10. Yoyo runs each second leg backward, so two legs end at
// 0 and three at 10.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoopTest,
    testing::Values(LoopCase{"Once", 1, LoopType::Restart, {5, 10}, false},
                    LoopCase{"RestartTwice", 2, LoopType::Restart, {5, 0, 5, 10}, false},
                    LoopCase{"YoyoThereAndBack", 2, LoopType::Yoyo, {5, 10, 5, 0}, false},
                    LoopCase{"YoyoThreeLegs", 3, LoopType::Yoyo, {5, 10, 5, 0, 5, 10}, false},
                    LoopCase{"YoyoForever", -1, LoopType::Yoyo, {5, 10, 5, 0, 5, 10, 5, 0, 5}, true},
                    LoopCase{"RestartForever", -1, LoopType::Restart, {5, 0, 5, 0, 5, 0}, true}),
    [](const testing::TestParamInfo<LoopCase>& info) { return info.param.Name; });

TEST_F(TweenManagerTest, EndlessLoopKeepsItsPhaseOverALongSession) {
    float value = 0.0f;
    tweens.SetManualTimeStep(1.0f / 90.0f);
    Linear(value, 10.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).SetUpdate(true);
    // A leg takes 45 steps, so 324,000 steps make 7,200 legs, an even number, and the value should
    // be back at 0. It moves 20 units a second, so the tolerance of 0.05 allows a drift of 2.5 ms,
    // less than a quarter of a step. Elapsed time that gathers rounding errors would not hold
    // that.
    for (int i = 0; i < 90 * 3600; ++i) { // an hour of steps
        tweens.ManualUpdate();
    }
    tweens.Update(1.0f); // the other channel leaves it alone
    EXPECT_NEAR(value, 0.0f, 0.05f);
}

TEST_F(TweenManagerTest, ManualChannelAdvancesOneStepPerUpdateWhateverTheFrameTime) {
    float manual = 0.0f;
    float automatic = 0.0f;
    tweens.SetManualTimeStep(0.1f);
    Linear(manual).SetUpdate(true);
    Linear(automatic);
    for (int i = 0; i < 3; ++i) {
        // These frames add up to 0.42 s, hence 4.2 for the automatic tween, while three manual
        // steps of 0.1 s give 3.
        tweens.Update(i == 1 ? 0.4f : 0.01f); // uneven frames
        tweens.ManualUpdate();
    }
    EXPECT_FLOAT_EQ(manual, 3.0f);
    EXPECT_FLOAT_EQ(automatic, 4.2f);

    // A default channel for every tween made later.
    tweens.SetDefaultManual(true);
    float later = 0.0f;
    Linear(later);
    tweens.Update(0.5f);
    EXPECT_EQ(later, 0.0f);
    tweens.ManualUpdate();
    EXPECT_FLOAT_EQ(later, 1.0f);
}

TEST_F(TweenManagerTest, KillByTargetWithAndWithoutCompletion) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "complete" : "no complete");
        events.clear();
        float alpha = 1.0f;
        float other = 0.0f;
        int panel = 0; // stands for the object the alpha belongs to
        // The target is the panel and not the float, so killing by panel finds this tween.
        tweens.Alpha(&panel, alpha, 0.0f, 1.0f)
            .SetEase(Ease::Linear)
            .OnComplete([&] { events.push_back("complete"); })
            .OnKill([&] { events.push_back("kill"); });
        // Shares the panel but is still waiting out its delay. It has to be found and counted as
        // well, which makes the result of Kill below 2.
        tweens.Value(0.0f, 1.0f, 1.0f, [&](float v) { other = v; }).SetTarget(&panel).SetDelay(5.0f);
        Tween unrelated = Linear(other);
        tweens.Update(0.25f);
        EXPECT_TRUE(tweens.IsTweening(&panel));

        EXPECT_EQ(tweens.Kill(&panel, complete), 2u);
        EXPECT_FALSE(tweens.IsTweening(&panel));
        EXPECT_TRUE(unrelated.IsActive());
        if (complete) {
            EXPECT_EQ(alpha, 0.0f);
            EXPECT_EQ(events, (std::vector<std::string>{"complete", "kill"}));
        } else {
            EXPECT_FLOAT_EQ(alpha, 0.75f);
            EXPECT_EQ(events, std::vector<std::string>{"kill"});
        }
        tweens.Update(1.0f);
        EXPECT_FLOAT_EQ(alpha, complete ? 0.0f : 0.75f); // nothing moves it any more
        EXPECT_EQ(tweens.Kill(nullptr), 0u);             // tweens without a target are not one group
        unrelated.Kill();
    }
}

TEST_F(TweenManagerTest, CompletingADelayedTweenStartsItFirst) {
    float value = 2.0f;
    Linear(value, 4.0f)
        .SetDelay(3.0f)
        .SetRelative()
        .OnStart([&] { events.push_back("start"); })
        .OnComplete([&] { events.push_back("complete"); });
    // No step has run yet, so the start value is still unread. Completing has to read it first, as
    // the relative end depends on it: 2 + 4 = 6.
    tweens.Complete(&value);
    EXPECT_EQ(value, 6.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "complete"}));
}

TEST_F(TweenManagerTest, PauseAndResumeByTarget) {
    float value = 0.0f;
    Tween tween = Linear(value);
    tweens.Update(0.25f);
    EXPECT_EQ(tweens.Pause(&value), 1u);
    EXPECT_FALSE(tween.IsPlaying());
    // Time that passes during a pause is not made up later: the tween has run for 0.75 s at the
    // end, which gives 7.5.
    tweens.Update(0.5f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_TRUE(tweens.IsTweening(&value));
    EXPECT_EQ(tweens.Resume(&value), 1u);
    tweens.Update(0.5f);
    EXPECT_FLOAT_EQ(value, 7.5f);
}

TEST_F(TweenManagerTest, StaleHandleDoesNothingAfterItsSlotIsReused) {
    float first = 0.0f;
    float second = 0.0f;
    Tween old = Linear(first);
    old.Kill();
    tweens.Update(0.1f); // recycles the slot
    Tween fresh = Linear(second);
    EXPECT_FALSE(old.IsActive());
    // The old handle refers to a slot that now belongs to another tween. If these calls got
    // through, the new tween would finish at once, wait nine seconds, repeat without end or record
    // "wrong".
    old.Kill(true);
    old.SetDelay(9.0f).SetLoops(-1).OnComplete([&] { events.push_back("wrong"); });
    EXPECT_TRUE(fresh.IsActive());
    tweens.Update(1.0f);
    EXPECT_EQ(second, 10.0f);
    EXPECT_TRUE(events.empty());
    // A handle that never had a tween behaves like one whose tween is gone.
    EXPECT_FALSE(Tween().IsActive());
}

// Every way a callback can end tweens in the middle of a step.
enum class KillFrom { OwnUpdate, OwnComplete, OwnStart, OtherTween, ByTargetDuringStep, KillAllDuringStep };

class TweenKillDuringStepTest : public TweenManagerTest, public testing::WithParamInterface<KillFrom> {};

TEST_P(TweenKillDuringStepTest, EndsCleanlyAndLeavesTheRestRunning) {
    float a = 0.0f;
    float b = 0.0f;
    float bystander = 0.0f;
    int key = 0;
    // Created before B and with the same target, so killing by that target from A's callback ends
    // B and also the tween whose callback is running.
    Tween tweenA = Linear(a, 10.0f, 0.5f).SetTarget(&key);
    // Completes in the first step when it is to end itself from OnComplete.
    Tween tweenB = Linear(b, 10.0f, GetParam() == KillFrom::OwnComplete ? 0.1f : 1.0f).SetTarget(&key);
    Tween keep = Linear(bystander);
    std::string big(256, 'x'); // a capture too large to be stored inline
    int kills = 0;
    // Counts how often B ends. A tween killed while it is already completing must still report it
    // once, not twice. The captured string gives the callback memory of its own, which must not be
    // released while it is still in use.
    tweenB.OnKill([&, big] { ++kills; });
    switch (GetParam()) {
    case KillFrom::OwnUpdate:
        tweenB.OnUpdate([&] { tweenB.Kill(); });
        break;
    case KillFrom::OwnComplete:
        tweenB.OnComplete([&] { tweenB.Kill(); });
        break;
    case KillFrom::OwnStart:
        // Asks for completion before the tween has finished its first step.
        tweenB.OnStart([&] { tweenB.Kill(true); });
        break;
    case KillFrom::OtherTween:
        tweenA.OnUpdate([&] { tweenB.Kill(); });
        break;
    case KillFrom::ByTargetDuringStep:
        tweenA.OnUpdate([&] { tweens.Kill(&key); });
        break;
    case KillFrom::KillAllDuringStep:
        // KillAll would end this one too, so the checks on the bystander are skipped for this
        // case.
        keep.Kill();
        tweenA.OnUpdate([&] { tweens.KillAll(); });
        break;
    }
    tweens.Update(0.25f);
    tweens.Update(0.25f);
    EXPECT_FALSE(tweenB.IsActive());
    EXPECT_EQ(kills, 1);
    // B may stop at different values depending on the case, so the test records where it stopped
    // and checks that another step leaves it there.
    const float bAfter = b;
    tweens.Update(0.25f);
    EXPECT_EQ(b, bAfter);
    if (GetParam() != KillFrom::KillAllDuringStep) {
        EXPECT_TRUE(keep.IsActive());
        // Three steps of 0.25 s: a kill elsewhere in the step neither skipped this tween nor
        // stepped it twice.
        EXPECT_FLOAT_EQ(bystander, 7.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, TweenKillDuringStepTest,
                         testing::Values(KillFrom::OwnUpdate, KillFrom::OwnComplete, KillFrom::OwnStart,
                                         KillFrom::OtherTween, KillFrom::ByTargetDuringStep,
                                         KillFrom::KillAllDuringStep));

TEST_F(TweenManagerTest, TweensMadeInCallbacksWaitForTheNextStepEvenWhenThePoolGrows) {
    float source = 0.0f;
    // Sized once and not grown later, so the references given to the tweens stay valid.
    std::vector<float> made(300, 0.0f);
    Linear(source, 10.0f, 0.5f).OnComplete([&] {
        // A chain: this tween's slot may be reused by the new ones while its callback still runs.
        for (float& value : made) {
            // The long text is held by the callback itself, so it has to survive the pool moving
            // its contents as it grows.
            tweens.To(value, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&, text = std::string(64, 'y')] {
                events.push_back(text.substr(0, 1));
            });
        }
        events.push_back("spawned");
    });
    const std::size_t poolBefore = tweens.PoolSize();
    tweens.Update(0.5f);
    EXPECT_EQ(events, std::vector<std::string>{"spawned"});
    // Confirms that the pool really grew while the callback was running; without that the test
    // would miss its purpose.
    EXPECT_GT(tweens.PoolSize(), poolBefore);
    EXPECT_EQ(made.front(), 0.0f); // not stepped in the step that made it
    // The finished source tween is gone, and only those it created remain.
    EXPECT_EQ(tweens.ActiveCount(), 300u);
    tweens.Update(1.0f);
    // 300 completions and the one "spawned".
    EXPECT_EQ(events.size(), 301u);
    EXPECT_EQ(made.back(), 1.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, SteppingFromInsideACallbackIsRefused) {
    float value = 0.0f;
    // If the nested call ran, its full second would carry the value to 10. It has to be ignored,
    // while the outer step still moves the value to 2.5.
    Linear(value).OnUpdate([&] { tweens.Update(1.0f); });
    tweens.Update(0.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
}

class TransformTweenTest : public TweenManagerTest {
protected:
    // Members are initialized in this order: the references below need the scene, and the child
    // needs the parent.
    core::Scene scene{"Tweens"};
    core::Transform& parent = scene.CreateObject("Parent").GetTransform();
    core::Transform& child = scene.CreateObject("Child", &parent).GetTransform();
    core::Transform& wheel = scene.CreateObject("Wheel").GetTransform();
};

TEST_F(TransformTweenTest, MovesRotatesAndScalesATransform) {
    parent.SetPosition({0.0f, 10.0f, 0.0f});
    child.SetLocalPosition({1.0f, 0.0f, 0.0f});
    // Move works in world space. The child starts at height 10 because of its parent, so it passes
    // 15 halfway to 20, although its local height began at 0.
    tweens.Move(child, {1.0f, 20.0f, 4.0f}, 1.0f).SetEase(Ease::Linear);
    tweens.LocalRotateBy(wheel, {0.0f, 2.0f, 0.0f}, 720.0f, 1.0f).SetEase(Ease::Linear);
    tweens.Scale(child, 3.0f, 1.0f).SetEase(Ease::Linear);
    tweens.Update(0.25f);
    // 720 degrees in a second is 180 after 0.25 s, which turns +z into -z.
    const glm::vec3 facing = wheel.LocalRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(facing.z, -1.0f, 1e-4f); // half a turn about y
    tweens.Update(0.25f);
    // A whole turn: back to where it began, as a turn of more than 180 degrees must be.
    EXPECT_NEAR(std::abs(glm::dot(wheel.LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f))), 1.0f, 1e-4f);
    EXPECT_NEAR(child.Position().y, 15.0f, 1e-4f);
    EXPECT_NEAR(child.LocalScale().x, 2.0f, 1e-5f);
    tweens.Update(0.5f);
    EXPECT_NEAR(child.Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(child.Position().y, 20.0f, 1e-4f);
    EXPECT_NEAR(child.Position().z, 4.0f, 1e-4f);
    EXPECT_NEAR(std::abs(glm::dot(wheel.LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f))), 1.0f, 1e-4f);
    EXPECT_FALSE(tweens.IsTweening(&child));
}

TEST_F(TransformTweenTest, SingleAxisMovesKeepTheOtherAxes) {
    child.SetLocalPosition({1.0f, 2.0f, 3.0f});
    tweens.LocalMoveY(child, 6.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    tweens.Update(0.5f);
    child.SetLocalPosition({5.0f, 2.0f, 7.0f}); // moved by someone else before the tween starts
    tweens.Update(0.5f);
    // Only y is written, so the new x and z survive, and y is halfway from 2 to 6. Storing the
    // whole position when the tween was made would bring back 1 and 3.
    EXPECT_EQ(child.LocalPosition(), glm::vec3(5.0f, 4.0f, 7.0f));
}

TEST_F(TransformTweenTest, AnchorMoveOfARectTransform) {
    auto& rect = scene.CreateObject("Panel").AddComponent<core::RectTransform>();
    rect.SetAnchoredPosition({0.0f, -100.0f});
    tweens.AnchorMove(rect, {0.0f, 300.0f}, 0.5f).SetEase(Ease::OutQuad);
    tweens.Update(0.25f);
    // OutQuad has covered 0.75 of the way at half time: -100 + 0.75 * 400 = 200.
    EXPECT_NEAR(rect.AnchoredPosition().y, 200.0f, 1e-3f);
    // The component itself is the target, and the tween still has half of its time left.
    EXPECT_TRUE(tweens.IsTweening(&rect));
}

} // namespace
} // namespace engine::tween

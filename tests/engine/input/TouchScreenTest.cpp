/*
 * Feeds finger, wheel and mouse events to a touch screen and checks what each frame reports.
 * Events wait in a queue until AdvanceFrame() turns them into one phase for each finger, so a test
 * feeds first, advances next and reads last. The mouse tests go the same way through MouseTouches,
 * which turns button and motion events into finger 0.
 */
#include "engine/input/TouchScreen.h"

#include "tests/support/AllocationCounter.h"

#include "engine/input/MouseTouches.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::input {
namespace {

using P = TouchPhase;

// Phases of every finger this frame, in order.
std::vector<P> Phases(const TouchScreen& screen) {
    // Goes by TouchCount(), so a finger that has left the screen drops out of the list and the
    // comparison also checks how many touches there are.
    std::vector<P> phases;
    for (std::size_t i = 0; i < screen.TouchCount(); ++i) {
        phases.push_back(screen.GetTouch(i).Phase);
    }
    return phases;
}

TEST(TouchScreenTest, OneFingerRunsThroughItsPhasesFrameByFrame) {
    TouchScreen screen;
    screen.FingerDown(0, {10.0f, 10.0f});
    screen.AdvanceFrame();
    EXPECT_EQ(Phases(screen), std::vector<P>{P::Began});

    screen.AdvanceFrame();
    EXPECT_EQ(Phases(screen), std::vector<P>{P::Stationary});

    // Two moves in one frame merge into one: the last position wins, and the delta runs from the
    // previous frame's (10, 10) to (15, 12), which is (5, 2).
    screen.FingerMove(0, {14.0f, 10.0f});
    screen.FingerMove(0, {15.0f, 12.0f});
    screen.AdvanceFrame();
    ASSERT_EQ(Phases(screen), std::vector<P>{P::Moved});
    EXPECT_EQ(screen.GetTouch(0).Position, glm::vec2(15.0f, 12.0f));
    EXPECT_EQ(screen.GetTouch(0).DeltaPosition, glm::vec2(5.0f, 2.0f));

    screen.FingerMove(0, {15.0f, 12.0f}); // no change: still stationary
    screen.AdvanceFrame();
    EXPECT_EQ(Phases(screen), std::vector<P>{P::Stationary});

    // The release brings its own position, which replaces the last one moved to.
    screen.FingerUp(0, {16.0f, 12.0f});
    screen.AdvanceFrame();
    ASSERT_EQ(Phases(screen), std::vector<P>{P::Ended});
    EXPECT_EQ(screen.GetTouch(0).Position, glm::vec2(16.0f, 12.0f));

    // An ended touch is reported for one frame and is gone in the next.
    screen.AdvanceFrame();
    EXPECT_EQ(screen.TouchCount(), 0u);
}

TEST(TouchScreenTest, ATapFedInOneFrameStillShowsEveryPhase) {
    TouchScreen screen;
    // All four events arrive before the first frame. The second press of finger 0 has to wait
    // until the first tap's end has been shown, or one of the two taps would be lost to the
    // reader.
    screen.FingerDown(0, {5.0f, 5.0f});
    screen.FingerMove(0, {6.0f, 5.0f});
    screen.FingerUp(0, {6.0f, 5.0f});
    screen.FingerDown(0, {50.0f, 50.0f}); // a second tap right after

    // The move and the release share a frame: the release wins, at its own position.
    const std::vector<std::vector<P>> expected = {{P::Began}, {P::Ended}, {P::Began}, {P::Stationary}};
    for (std::size_t frame = 0; frame < expected.size(); ++frame) {
        screen.AdvanceFrame();
        EXPECT_EQ(Phases(screen), expected[frame]) << "frame " << frame;
    }
    EXPECT_EQ(screen.GetTouch(0).Position, glm::vec2(50.0f, 50.0f));
    // Four frames are enough to use up the queue; nothing is left to show up later.
    EXPECT_EQ(screen.PendingCount(), 0u);
}

TEST(TouchScreenTest, SeveralFingersCancelsAndStrayEvents) {
    TouchScreen screen;
    // Finger 7 must leave no trace, so the next frame holds just the two fingers that really went
    // down.
    screen.FingerMove(7, {1.0f, 1.0f}); // never down: dropped
    screen.FingerUp(7, {1.0f, 1.0f});
    screen.FingerDown(0, {0.0f, 0.0f});
    screen.FingerDown(1, {100.0f, 0.0f});
    screen.AdvanceFrame();
    ASSERT_EQ(Phases(screen), (std::vector<P>{P::Began, P::Began}));
    EXPECT_EQ(screen.GetTouch(1).FingerId, 1);

    // Cancelling one finger leaves the other alone, and both keep their places in the list for
    // this frame.
    screen.FingerCancel(0);
    screen.FingerMove(1, {90.0f, 0.0f});
    screen.AdvanceFrame();
    EXPECT_EQ(Phases(screen), (std::vector<P>{P::Cancelled, P::Moved}));

    // Finger 0 left after its own cancel, so only finger 1 is still there to be cancelled.
    screen.CancelAll();
    screen.AdvanceFrame();
    EXPECT_EQ(Phases(screen), std::vector<P>{P::Cancelled});
    screen.AdvanceFrame();
    EXPECT_EQ(screen.TouchCount(), 0u);

    // Twelve presses are fed in, and the number of touches stops at MaxFingers.
    for (int finger = 0; finger < 12; ++finger) {
        screen.FingerDown(finger, {0.0f, 0.0f});
    }
    screen.AdvanceFrame();
    EXPECT_EQ(screen.TouchCount(), TouchScreen::MaxFingers);
}

TEST(TouchScreenTest, WheelTurnsAddUpForOneFrame) {
    TouchScreen screen;
    // Turns add up within a frame, 1 + 2 = 3, and the sum starts again from zero in the next.
    screen.Wheel(1.0f);
    screen.Wheel(2.0f);
    screen.AdvanceFrame();
    EXPECT_EQ(screen.WheelDelta(), 3.0f);
    screen.AdvanceFrame();
    EXPECT_EQ(screen.WheelDelta(), 0.0f);
}

TEST(TouchScreenTest, SteadyFramesDoNotAllocate) {
    TouchScreen screen;
    screen.FingerDown(0, {0.0f, 0.0f});
    screen.AdvanceFrame();
    // Counting starts after the first press and frame, so storage set up by then is not held
    // against the steady loop. The loop also avoids Phases(), which allocates a vector.
    tests::support::AllocationCounter allocations;
    for (int i = 0; i < 100; ++i) {
        screen.FingerMove(0, {static_cast<float>(i), 0.0f});
        screen.Wheel(1.0f);
        screen.AdvanceFrame();
    }
    EXPECT_EQ(allocations.Count(), 0u);
}

TEST(MouseTouchesTest, TheLeftButtonPlaysFingerZeroWithTheScreenYUp) {
    TouchScreen screen;
    // The height of 600 is used to flip y, because mouse positions count down from the top: 100
    // becomes 600 - 100 = 500.
    MouseTouches mouse(screen, 600.0f);
    mouse.Motion({1.0f, 1.0f}); // not pressed: nothing
    mouse.ButtonDown({100.0f, 100.0f});
    screen.AdvanceFrame();
    ASSERT_EQ(Phases(screen), std::vector<P>{P::Began});
    EXPECT_EQ(screen.GetTouch(0).Position, glm::vec2(100.0f, 500.0f));

    // Moving up from 100 to 90 in mouse terms is 500 to 510 on the screen, so the y delta is +10.
    mouse.Motion({120.0f, 90.0f});
    screen.AdvanceFrame();
    EXPECT_EQ(screen.GetTouch(0).DeltaPosition, glm::vec2(20.0f, 10.0f));

    // Losing focus cancels the press, and the button release that follows must not queue another
    // event for a finger that is already finished.
    mouse.FocusLost();
    mouse.ButtonUp({120.0f, 90.0f}); // already cancelled: no second end
    screen.AdvanceFrame();
    EXPECT_EQ(Phases(screen), std::vector<P>{P::Cancelled});
    screen.AdvanceFrame();
    EXPECT_EQ(screen.TouchCount(), 0u);
    EXPECT_EQ(screen.PendingCount(), 0u);
}

} // namespace
} // namespace engine::input

/*
 * Checks the feedback shown in the world by running a rules stage for exact numbers of steps:
 * notifications that fade and rise, buy crosses that bob, and outlines that flash after a
 * purchase. Notifications and crosses come from pools, so many checks spawn, run and respawn the
 * same object to show which state starts afresh and which is carried over. The outline tests go
 * from an upgrade's category to a screen type, and from there to the click area whose outline
 * flashes. A last test covers how tutorial focus entities enter the tutorial's list when they are
 * injected.
 */
#include "game/frame/ManagementClickAreaBehavior.h"
#include "game/frame/UIState.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/rules/StageState.h"
#include "game/rules/tutorial/TutorialFocusEntity.h"
#include "game/rules/tutorial/TutorialState.h"
#include "game/rules/upgrades/UpgradeCompletedHandler.h"
#include "game/shared/Consts.h"
#include "game/world/BuyCrossBehavior.h"
#include "game/world/CameraControlComponent.h"
#include "game/world/EntityNotification.h"
#include "game/world/feedback/OutlineHelper.h"
#include "tests/game/rules/RulesTestStage.h"

#include "engine/core/SceneObjectUtility.h"
#include "engine/render/Outline.h"
#include "engine/render/TextLabel3D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace App::Tests {
namespace {

// Turns seconds into whole steps. Times are checked on exact step counts, so this must agree with
// the step length the stage runs at.
constexpr int StepsPerSecond = 90;

// Compares each axis on its own, so a failure names the coordinate that is off.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Gives each test its own stage, so pools start without objects left over from another test.
// Targets are plain scene objects, because a notification only needs something to be attached to.
class WorldFeedbackTest : public ::testing::Test {
protected:
    EntityNotification::Pool& Notifications() { return stage.Get<EntityNotification::Pool>(); }
    BuyCrossBehavior::Pool& Crosses() { return stage.Get<BuyCrossBehavior::Pool>(); }
    engine::core::SceneObject& Target(const char* name, glm::vec3 position) {
        auto& target = stage.Scene().CreateObject(name);
        target.GetTransform().SetPosition(position);
        return target;
    }
    // Steps the stage's main loop, which steps the tweens once per step.
    void RunSteps(int steps) { stage.RunSteps(steps); }

    RulesTestStage stage;
};

// The whole display of a notification, for the display times the game uses: one second of fading
// in, full until one second before the end, then back in the pool at the end, risen to height 10.
TEST_F(WorldFeedbackTest, ANotificationFadesInHoldsFadesOutRisesAndGoesBackToItsPool) {
    // The second pass runs on the object the first one left idle, which the pool count after the
    // loop relies on.
    for (const float seconds : {4.0f, 10.0f}) {
        SCOPED_TRACE(seconds);
        auto& customer = Target("Customer", {4.0f, 0.0f, -2.0f});
        EntityNotification& text = Notifications().Spawn("Engine", engine::math::Color::White(), seconds);
        // Spawning does not place the text above anyone; the caller attaches it afterwards, and
        // the local spawn position then counts from the target.
        ASSERT_TRUE(engine::core::AttachLastChildKeepNumbers(text.Object(), customer));

        EXPECT_TRUE(text.Object().ActiveSelf());
        EXPECT_EQ(text.Text(), "Engine");
        // No step has run yet, so the text is still fully transparent.
        EXPECT_FLOAT_EQ(text.Alpha(), 0.0f);
        ExpectNear(text.GetTransform().LocalPosition(), EntityNotification::SpawnPosition);
        ExpectNear(text.GetTransform().Position(), {4.0f, 1.0f, -2.0f});

        RunSteps(StepsPerSecond / 2);
        EXPECT_NEAR(text.Alpha(), 0.5f, 0.02f);
        RunSteps(StepsPerSecond / 2);
        EXPECT_NEAR(text.Alpha(), 1.0f, 1e-4f);
        // One second for each fade is taken off: 4 seconds hold for 2 and 10 hold for 8. With the
        // first second already run, the checks below fall at 3 and 9 seconds.
        const int held = static_cast<int>(seconds) - 2;
        RunSteps(held * StepsPerSecond);
        EXPECT_NEAR(text.Alpha(), 1.0f, 1e-4f) << "still full one second before the end";
        EXPECT_TRUE(Notifications().IsActive(text));
        // Rising linearly from one unit above the customer to height 10 over the whole display.
        EXPECT_NEAR(text.GetTransform().Position().y, 1.0f + 9.0f * (seconds - 1.0f) / seconds, 0.02f);
        ExpectNear(glm::vec3(text.GetTransform().Position().x, 0.0f, text.GetTransform().Position().z),
                   {4.0f, 0.0f, -2.0f});

        // One step short of the last second, so that the single step after it must be the one that
        // ends the display.
        RunSteps(StepsPerSecond - 1);
        EXPECT_TRUE(Notifications().IsActive(text)) << "not a step early";
        RunSteps(1);
        EXPECT_NEAR(text.Alpha(), 0.0f, 1e-4f);
        EXPECT_NEAR(text.GetTransform().Position().y, 10.0f, 1e-3f);
        EXPECT_FALSE(Notifications().IsActive(text));
        EXPECT_FALSE(text.Object().ActiveSelf());
        EXPECT_EQ(text.GetTransform().Parent(), &customer.GetTransform()) << "it stays under its last target";
    }
    // Only one object was ever made, although two displays ran.
    EXPECT_EQ(Notifications().NumTotal(), 1u) << "the second display reused the first one's object";
}

// Respawned under another target, in each placement its callers use, a notification starts over.
TEST_F(WorldFeedbackTest, ARespawnedNotificationStartsOverAboveItsNewTarget) {
    // One way of attaching the text, with the local position it should leave. The lambdas capture
    // nothing, which is what lets them be stored as plain function pointers.
    struct Case {
        const char* Name;
        void (*Place)(EntityNotification&, engine::core::SceneObject&);
        glm::vec3 Local;
    };
    const Case cases[] = {
        {"numbers kept",
         [](EntityNotification& text, engine::core::SceneObject& target) {
             engine::core::AttachLastChildKeepNumbers(text.Object(), target);
         },
         EntityNotification::SpawnPosition},
        {"local values kept by the parent change",
         [](EntityNotification& text, engine::core::SceneObject& target) {
             text.GetTransform().SetParent(&target.GetTransform(), false);
             text.GetTransform().SetAsLastSibling();
         },
         EntityNotification::SpawnPosition},
        {"at the origin",
         [](EntityNotification& text, engine::core::SceneObject& target) {
             engine::core::AttachLastChildAtOrigin(text.Object(), target);
         },
         glm::vec3(0.0f)},
    };
    auto& first = Target("Truck", {-20.0f, 0.0f, 30.0f});
    // The first target is far away and turned, so any placement left over from it would show up in
    // the position checks of the cases below.
    first.GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    EntityNotification& text =
        Notifications().Spawn("<sprite index=44>+400", Consts::Colors::LightGreen, 4.0f);
    engine::core::AttachLastChildKeepNumbers(text.Object(), first);
    // Runs the first display to its end, so the object is idle and the next spawn must reuse it.
    RunSteps(4 * StepsPerSecond);
    ASSERT_FALSE(Notifications().IsActive(text));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto& next = Target("Dancer", {7.0f, 2.0f, 9.0f});
        next.AddComponent<engine::render::Outline>(); // a sibling child, so "last" means something
        stage.Scene().CreateObject("Child", &next.GetTransform());
        EntityNotification& again = Notifications().Spawn("Again", engine::math::Color::White(), 4.0f);
        // Every case gets the same object, already used by the case before it, so each one starts
        // from a finished display.
        ASSERT_EQ(&again, &text);
        c.Place(again, next);

        EXPECT_EQ(again.GetTransform().Parent(), &next.GetTransform());
        EXPECT_EQ(next.GetTransform().Children().back(), &again.GetTransform());
        EXPECT_FLOAT_EQ(again.Alpha(), 0.0f);
        ExpectNear(again.GetTransform().LocalPosition(), c.Local);
        // The new target is neither turned nor scaled, so the local position simply adds up:
        // keeping the numbers gives a height of 2 + 1 = 3, attaching at the origin gives 2.
        ExpectNear(again.GetTransform().Position(), glm::vec3(7.0f, 2.0f, 9.0f) + c.Local);
        RunSteps(4 * StepsPerSecond);
        EXPECT_FALSE(Notifications().IsActive(again));
        // The end height is a world height. The text ends at 10 whether it started from 3 or from
        // 2.
        EXPECT_NEAR(again.GetTransform().Position().y, 10.0f, 1e-3f);
    }
}

// Given back early (a stage leaving), a notification's own fade cannot give it back a second time
// while it serves the next caller.
TEST_F(WorldFeedbackTest, ANotificationGivenBackEarlyIsNotGivenBackAgainByItsOldFade) {
    EntityNotification& text = Notifications().Spawn("First", engine::math::Color::White(), 4.0f);
    // One of the four seconds has run, so the first fade would have ended three seconds after this
    // point.
    RunSteps(StepsPerSecond);
    Notifications().Despawn(text);
    EntityNotification& again = Notifications().Spawn("Second", engine::math::Color::White(), 10.0f);
    // The check is only meaningful if the second display runs on the very object the old fade
    // belonged to.
    ASSERT_EQ(&again, &text);

    // Runs past the three seconds the first fade had left. If it were still alive, it would have
    // returned the text to the pool by now.
    RunSteps(4 * StepsPerSecond);
    EXPECT_TRUE(Notifications().IsActive(again));
    EXPECT_EQ(again.Text(), "Second");
    EXPECT_NEAR(again.Alpha(), 1.0f, 1e-4f);
    // 4 + 6 seconds make up the full ten of the second display, which must end by its own fade.
    RunSteps(6 * StepsPerSecond);
    EXPECT_FALSE(Notifications().IsActive(again));
    // The log is searched because a second return of an idle object would be reported there rather
    // than show in the pool's state.
    EXPECT_FALSE(stage.Logged("already idle"));
}

TEST_F(WorldFeedbackTest, AShortNotificationSharesItsTimeBetweenFadingInAndOut) {
    // One second cannot hold a one-second fade at each end, so each gets half: full after 45 steps
    // and gone after 90.
    EntityNotification& text = Notifications().Spawn("Quick", engine::math::Color::White(), 1.0f);
    RunSteps(StepsPerSecond / 2);
    EXPECT_NEAR(text.Alpha(), 1.0f, 1e-4f);
    RunSteps(StepsPerSecond / 2);
    EXPECT_NEAR(text.Alpha(), 0.0f, 1e-4f);
    EXPECT_FALSE(Notifications().IsActive(text));
}

TEST_F(WorldFeedbackTest, ANotificationFacesTheWayTheCameraLooks) {
    auto& camera = stage.Camera().GetTransform();
    // The camera is turned before the spawn and no step runs before the check, so the text has to
    // take its direction while spawning.
    camera.SetLocalEulerAngles({30.0f, 45.0f, 0.0f});
    EntityNotification& text = Notifications().Spawn("Facing", engine::math::Color::White(), 4.0f);
    ExpectNear(text.GetTransform().Forward(), camera.Forward());
}

// A buy cross bobs between the world heights 0 and 3 whatever height it was placed at, a second
// each way, and carries on from where it was paused after a despawn and a new spawn.
TEST_F(WorldFeedbackTest, ABuyCrossBobsBetweenZeroAndThreeAndResumesWhereItPaused) {
    // Placed at 0.5, which is neither end of the bob, and it stays there until the first step.
    BuyCrossBehavior& cross = Crosses().Spawn({12.0f, 0.5f, -4.0f});
    EXPECT_TRUE(cross.Object().ActiveSelf());
    ExpectNear(cross.WorldPosition(), {12.0f, 0.5f, -4.0f});

    // The first way up takes a whole second even though it does not start from 0.
    RunSteps(StepsPerSecond);
    EXPECT_NEAR(cross.WorldPosition().y, 3.0f, 1e-4f);
    RunSteps(StepsPerSecond / 2);
    EXPECT_NEAR(cross.WorldPosition().y, 1.5f, 1e-2f) << "half way down, the sine ease is symmetric";
    RunSteps(StepsPerSecond / 2);
    EXPECT_NEAR(cross.WorldPosition().y, 0.0f, 1e-4f);
    // Integer division makes this 22 steps, a little under a quarter second, so the cross is on
    // its way up and below the middle.
    RunSteps(StepsPerSecond / 4);
    const float paused = cross.WorldPosition().y;
    EXPECT_GT(paused, 0.0f);
    EXPECT_LT(paused, 1.5f);

    Crosses().Despawn(cross);
    EXPECT_FALSE(cross.Object().ActiveSelf());
    // Three seconds would carry a running bob through one and a half rounds; the height must not
    // change while the cross is in the pool.
    RunSteps(3 * StepsPerSecond);
    EXPECT_FLOAT_EQ(cross.WorldPosition().y, paused);

    BuyCrossBehavior& again = Crosses().Spawn({-6.0f, 0.5f, 8.0f});
    ASSERT_EQ(&again, &cross);
    // X and z come from the new spawn at once, but the first step puts the height back on the old
    // curve.
    RunSteps(1);
    EXPECT_NEAR(again.WorldPosition().y, paused, 0.05f) << "back on its curve, not restarted from 0.5";
    // 90 - 22 - 1 = 67 steps. With the 22 before the pause and the one just run they complete the
    // second upwards, so the top is reached exactly here.
    RunSteps(StepsPerSecond - StepsPerSecond / 4 - 1);
    EXPECT_NEAR(again.WorldPosition().y, 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(again.WorldPosition().x, -6.0f);
    EXPECT_FLOAT_EQ(again.WorldPosition().z, 8.0f);
    RunSteps(StepsPerSecond);
    EXPECT_NEAR(again.WorldPosition().y, 0.0f, 1e-4f);
}

// Goes through the mapping pair by pair. It needs no stage, because the helper's function is
// static and depends only on its argument.
TEST(OutlineHelperTest, EveryCategoryMapsToTheScreenOfItsArea) {
    using Category = AppData::UpgradeCategoryType;
    // The category is held as a number so that the table can also carry values with no matching
    // category, such as -1, 11 and 1000. Those must fall back to None instead of reaching some
    // screen.
    const struct {
        int Category;
        GameUserInterfaceType Type;
    } cases[] = {
        {static_cast<int>(Category::BarnFind), GameUserInterfaceType::BarnFind},
        {static_cast<int>(Category::Cards), GameUserInterfaceType::Cards},
        {static_cast<int>(Category::Advertising), GameUserInterfaceType::Advertising},
        {static_cast<int>(Category::Checkout), GameUserInterfaceType::Checkout},
        {static_cast<int>(Category::Marketplace), GameUserInterfaceType::Marketplace},
        {static_cast<int>(Category::Parking), GameUserInterfaceType::Parking},
        {static_cast<int>(Category::ServiceArea), GameUserInterfaceType::ServiceArea},
        {static_cast<int>(Category::PartsShop), GameUserInterfaceType::PartsDepartment},
        {static_cast<int>(Category::ToolRental), GameUserInterfaceType::ToolRental},
        {static_cast<int>(Category::Yard), GameUserInterfaceType::Yard},
        {static_cast<int>(Category::None), GameUserInterfaceType::None},
        {11, GameUserInterfaceType::None},
        {-1, GameUserInterfaceType::None},
        {1000, GameUserInterfaceType::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OutlineHelper::GetManageUIType(static_cast<Category>(c.Category)), c.Type) << c.Category;
    }
}

// A bought upgrade flashes the outline of its area's click area with the flash set on that outline;
// a category without a registered area flashes nothing.
TEST_F(WorldFeedbackTest, ABoughtUpgradeFlashesTheOutlineOfItsArea) {
    // The yard's outline sits on a child of its area and the checkout's on the area object itself.
    auto& yardArea = stage.Scene().CreateObject("YardArea");
    auto& yard = yardArea.AddComponent<ManagementClickAreaBehavior>();
    yard.Type = GameUserInterfaceType::Yard;
    auto& outline =
        stage.Scene().CreateObject("Fence", &yardArea.GetTransform()).AddComponent<engine::render::Outline>();
    // Distinct values, so the comparison below shows that the flash uses the outline's own
    // settings.
    outline.FlashColor = {1.0f, 0.8f, 0.0f, 1.0f};
    outline.FadeTime = 0.4f;
    outline.Intensity = 1.5f;
    auto& checkoutArea = stage.Scene().CreateObject("CheckoutArea");
    auto& checkout = checkoutArea.AddComponent<ManagementClickAreaBehavior>();
    checkout.Type = GameUserInterfaceType::Checkout;
    auto& checkoutOutline = checkoutArea.AddComponent<engine::render::Outline>();

    // A UI state of the test's own, with just these two areas registered. What the stage has
    // registered plays no part in which outline is found.
    UIState ui(UIState::ClickAreas{&yard, &checkout});
    auto& upgrades = stage.Get<Upgrades::UpgradeState>();
    // Nothing calls the helper after this; being alive is enough for it to react to purchases. It
    // therefore has to be built before the first one is reported.
    OutlineHelper helper(ui, upgrades);

    AppData::Upgrades::EntityUpgrade* capacity = upgrades.Find("YardCapacity");
    ASSERT_NE(capacity, nullptr);
    // Goes through the command, as a finished upgrade does, while the later cases raise the
    // purchase event directly.
    EXPECT_TRUE(stage.Send(Upgrades::Commands::UpgradeCompletedHandler::UpgradeCompletedCommand(*capacity)));
    EXPECT_EQ(outline.HitFlashCount(), 1u);
    EXPECT_EQ(outline.LastFlash().Color, outline.FlashColor);
    EXPECT_FLOAT_EQ(outline.LastFlash().FadeTime, 0.4f);
    EXPECT_FLOAT_EQ(outline.LastFlash().Intensity, 1.5f);
    EXPECT_EQ(checkoutOutline.HitFlashCount(), 0u);

    // An upgrade of an area no click area stands for (a parking or barn-find upgrade here).
    AppData::Upgrades::EntityUpgrade* elsewhere = nullptr;
    // Picks the first upgrade that has a screen, but one of neither registered area, so the test
    // does not depend on a particular upgrade name.
    for (const auto& upgrade : upgrades.Upgrades()) {
        const auto type = OutlineHelper::GetManageUIType(upgrade->Category);
        if (type != GameUserInterfaceType::Yard && type != GameUserInterfaceType::Checkout &&
            type != GameUserInterfaceType::None) {
            elsewhere = upgrade.get();
            break;
        }
    }
    ASSERT_NE(elsewhere, nullptr);
    upgrades.UpgradePurchased.OnNext(elsewhere);
    // A purchase without an upgrade must pass without a flash or a crash.
    upgrades.UpgradePurchased.OnNext(nullptr);
    EXPECT_EQ(outline.HitFlashCount(), 1u);
    EXPECT_EQ(checkoutOutline.HitFlashCount(), 0u);
}

TEST_F(WorldFeedbackTest, FocusEntitiesListThemselvesInTheOrderTheyAreMade) {
    auto& tutorial = stage.Get<Tutorial::TutorialState>();
    // The stage may already list focus entities of its own, so positions are counted from here.
    const int before = tutorial.FocusEntities.Count();
    auto& truck = stage.Scene().CreateObject("TowTruck").AddComponent<TutorialFocusEntity>();
    truck.Type = TutorialFocusItemType::TowTruck;
    auto& yard = stage.Scene().CreateObject("Yard").AddComponent<TutorialFocusEntity>();
    yard.Type = TutorialFocusItemType::Yard;
    auto& followed = stage.Scene().CreateObject("Gate", &yard.GetTransform());
    // Set before the injection, which fills in an entity's own transform only where none was
    // given; the truck is left empty to show that side.
    yard.Transform = &followed.GetTransform();
    // The truck is injected before the yard, in the order they were made, which gives it the
    // earlier place in the list.
    stage.Container().InjectInto(truck);
    stage.Container().InjectInto(yard);

    ASSERT_EQ(tutorial.FocusEntities.Count(), before + 2);
    EXPECT_EQ(tutorial.FocusEntities[before], &truck);
    EXPECT_EQ(tutorial.FocusEntities[before + 1], &yard);
    EXPECT_EQ(truck.Transform, &truck.GetTransform());
    EXPECT_EQ(&yard.FollowedTransform(), &followed.GetTransform()) << "a transform the scene names is kept";
}

} // namespace
} // namespace App::Tests

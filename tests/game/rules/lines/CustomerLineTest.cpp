/*
 * Checks how customer lines hand out slots and turn them into world points, for the straight and
 * the circular shape. The fixture builds line starts in one scene and lets two factories create
 * lines from them, sharing one id counter. Entering gives a customer the next slot and its point,
 * while leaving shifts those behind. A line's end point changes on entering and leaving, and a
 * factory's Tick makes it follow a start that has moved. Tests on that following therefore have to
 * call Tick between moving a start and reading the end.
 */
#include "game/shared/FeatureLogger.h"
#include "game/shared/IdGenerator.h"
#include "game/world/lines/CustomerLineCircle.h"
#include "game/world/lines/CustomerLineStraight.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <glm/geometric.hpp>
#include <memory>
#include <string>
#include <vector>

namespace App::Tests {
namespace {

using AppData::Entities::CustomerLinePosition;
using AppData::Entities::ICustomerLine;
using engine::io::LogChannel;

constexpr float Tolerance = 1e-4f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_LT(glm::distance(actual, expected), Tolerance)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

// One line start in a scene and both factories on a real id counter and logger factory.
class CustomerLineTest : public ::testing::Test {
protected:
    // The scene owns the new object, so the returned transform is good for the life of the
    // fixture's scene. Numbering the name by the object count keeps the starts of one test apart.
    engine::core::Transform& MakeStart(const glm::vec3& position,
                                       const glm::vec3& eulerDegrees = glm::vec3(0.0f)) {
        auto& object = _scene.CreateObject("LineStart" + std::to_string(_scene.ObjectCount()));
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetLocalEulerAngles(eulerDegrees);
        return object.GetTransform();
    }

    std::unique_ptr<ICustomerLine> Straight(const glm::vec3& position,
                                            const glm::vec3& eulerDegrees = glm::vec3(0.0f)) {
        return StraightLines.Create(MakeStart(position, eulerDegrees));
    }

    std::unique_ptr<ICustomerLine> Circle(const glm::vec3& centre,
                                          const glm::vec3& eulerDegrees = glm::vec3(0.0f)) {
        return CircleLines.Create(MakeStart(centre, eulerDegrees));
    }

    // Gives one slot per asked customer, in the order asked, with -99 for a customer who holds
    // none. Absence then shows in the same comparison as the slots: after customer 1 leaves a line
    // of three, asking for 1, 2, 3 gives -99, 0, 1.
    static std::vector<int> SlotsOf(const ICustomerLine& line, const std::vector<std::int64_t>& customers) {
        std::vector<int> slots;
        for (const auto id : customers) {
            const CustomerLinePosition* held = line.LinePositions().Find(id);
            slots.push_back(held != nullptr ? held->Position : -99);
        }
        return slots;
    }

    // Members are built in the order of declaration, so the counter and the loggers must stay
    // above the two factories that are constructed from them.
    engine::core::Scene _scene{"Lines"};
    IdGenerator Ids;
    Quillaret::Common::FeatureLogger::Factory Loggers;
    CustomerLineStraight::Factory StraightLines{Ids, Loggers};
    CustomerLineCircle::Factory CircleLines{Ids, Loggers};
};

struct SlotCase {
    const char* Name;
    bool Circle;
    glm::vec3 Start;
    glm::vec3 EulerDegrees;
    int Slot;
    glm::vec3 Expected;
};

// A straight line steps 1.5 units against the start's facing: two slots behind z = 5 is z = 2, and
// after a 90 degree yaw the same 3 units run along -x. A circle has radius 4 and steps 24 degrees,
// so slot 1 is (-4 sin 24, 0, -4 cos 24) and slot 15 is back at 360 degrees.
const SlotCase SlotCases[] = {
    {"straight head on the start", false, {10, 0, 5}, {0, 0, 0}, 0, {10, 0, 5}},
    {"straight behind the start", false, {10, 0, 5}, {0, 0, 0}, 1, {10, 0, 3.5f}},
    {"straight two behind", false, {10, 0, 5}, {0, 0, 0}, 2, {10, 0, 2}},
    {"straight follows the start's facing", false, {0, 1, 0}, {0, 90, 0}, 2, {-3, 1, 0}},
    {"circle head towards -z", true, {0, 0, 0}, {0, 0, 0}, 0, {0, 0, -4}},
    {"circle next slot 24 degrees on", true, {0, 0, 0}, {0, 0, 0}, 1, {-1.6269f, 0, -3.6542f}},
    {"circle fifteen slots make a full turn", true, {0, 0, 0}, {0, 0, 0}, 15, {0, 0, -4}},
    {"circle keeps the centre's height and ignores its rotation",
     true,
     {2, 3, 1},
     {30, 90, 0},
     0,
     {2, 3, -3}},
};

TEST_F(CustomerLineTest, SlotsAreLaidOutByShape) {
    for (const auto& c : SlotCases) {
        SCOPED_TRACE(c.Name);
        engine::core::Transform& start = MakeStart(c.Start, c.EulerDegrees);
        std::unique_ptr<ICustomerLine> line =
            c.Circle ? CircleLines.Create(start) : StraightLines.Create(start);
        // Calculating the point of an arbitrary slot is asked of the base class, not of the
        // interface the factories return. The reference cast throws if a line has another base,
        // which fails the test.
        const auto& shaped = dynamic_cast<const BaseCustomerLine&>(*line);
        ExpectNear(shaped.CalculateWorldPosition(c.Slot), c.Expected);
    }
}

TEST_F(CustomerLineTest, CustomersTakeTheSlotsInOrderOfArrival) {
    auto line = Straight({10, 0, 5});
    ExpectNear(line->EnterCustomerLine(101), {10, 0, 5});
    ExpectNear(line->EnterCustomerLine(102), {10, 0, 3.5f});
    EXPECT_EQ(line->CustomerLineLength(), 2);
    EXPECT_TRUE(line->IsCustomerWaitingInLineById(102));
    EXPECT_FALSE(line->IsCustomerWaitingInLineById(103));
    EXPECT_EQ(SlotsOf(*line, {101, 102}), (std::vector<int>{0, 1}));
    ExpectNear(line->LinePositions().At(102).WorldPosition, {10, 0, 3.5f});
    // The end is the point the next arrival would get, here slot 2 at 5 - 2 * 1.5 = 2. No Tick has
    // run, so entering alone brings it up to date.
    ExpectNear(line->WorldPositionEndOfLine().Value(), {10, 0, 2});
    EXPECT_FLOAT_EQ(line->SpeedSeconds(), 10.0f);
}

TEST_F(CustomerLineTest, EnteringTwiceWarnsAndKeepsTheSlot) {
    engine::io::ScopedLogCapture logs;
    auto line = Circle({0, 0, 0});
    const glm::vec3 first = line->EnterCustomerLine(7);
    int adds = 0;
    // Subscribed after the first entry, so that only a second, unwanted add could raise the count.
    auto watch = line->LinePositions().ObserveAdd().Subscribe([&adds](const auto&) { ++adds; });

    ExpectNear(line->EnterCustomerLine(7), first);

    EXPECT_EQ(line->CustomerLineLength(), 1);
    EXPECT_EQ(adds, 0);
    // Comparing the whole list also proves that the warning came once and that nothing else
    // warned.
    EXPECT_EQ(
        logs.Lines(LogChannel::Warning),
        std::vector<std::string>{"BaseCustomerLine: customer 7 tried to enter line when already in line"});
}

struct ExitCase {
    const char* Name;
    std::int64_t Leaver;
    std::vector<int> SlotsAfter; // of customers 1, 2, 3; -99 for one who left
    int Replacements;
};

// Replacements count the customers whose slot changed, which are those behind the leaver. With
// three in line, customer 1 leaving moves two, customer 2 moves one and customer 3 none.
const ExitCase ExitCases[] = {
    {"the head leaves: everyone moves up", 1, {-99, 0, 1}, 2},
    {"one from the middle leaves: the head stays at the front", 2, {0, -99, 1}, 1},
    {"the last leaves: nobody moves", 3, {0, 1, -99}, 0},
    {"a stranger leaves: nothing happens", 42, {0, 1, 2}, 0},
};

TEST_F(CustomerLineTest, LeavingMovesUpOnlyThoseBehind) {
    for (const auto& c : ExitCases) {
        SCOPED_TRACE(c.Name);
        engine::io::ScopedLogCapture logs;
        auto line = Straight({10, 0, 5});
        for (std::int64_t id = 1; id <= 3; ++id) {
            line->EnterCustomerLine(id);
        }
        int replacements = 0;
        // Watching starts once all three are in line, so the count covers the exit alone.
        auto watch = line->LinePositions().ObserveReplace().Subscribe(
            [&replacements](const auto&) { ++replacements; });

        line->ExitCustomerLine(c.Leaver);

        EXPECT_EQ(SlotsOf(*line, {1, 2, 3}), c.SlotsAfter);
        EXPECT_EQ(replacements, c.Replacements);
        const auto& shaped = dynamic_cast<const BaseCustomerLine&>(*line);
        // Slot and world point are stored together and must change together. When customer 1
        // leaves, customer 2 must hold slot 0 and also the point (10, 0, 5).
        for (const auto& entry : line->LinePositions()) {
            ExpectNear(entry.Value.WorldPosition, shaped.CalculateWorldPosition(entry.Value.Position));
        }
        // Slots run from 0 without gaps, so the length is also the number of the first free slot.
        ExpectNear(line->WorldPositionEndOfLine().Value(),
                   shaped.CalculateWorldPosition(line->CustomerLineLength()));
        EXPECT_TRUE(logs.Lines().empty());
    }
}

TEST_F(CustomerLineTest, ALeaverMakesRoomForTheNextArrival) {
    auto line = Circle({0, 0, 0});
    line->EnterCustomerLine(1);
    line->EnterCustomerLine(2);
    line->ExitCustomerLine(1);
    const auto& shaped = dynamic_cast<const BaseCustomerLine&>(*line);
    // Customer 2 has moved up to slot 0, which makes slot 1 the free one although two customers
    // had entered before.
    ExpectNear(line->EnterCustomerLine(3), shaped.CalculateWorldPosition(1));
    EXPECT_EQ(SlotsOf(*line, {2, 3}), (std::vector<int>{0, 1}));
}

TEST_F(CustomerLineTest, EndOfLineFollowsTheStartOncePerFrame) {
    engine::core::Transform& start = MakeStart({10, 0, 5});
    auto line = StraightLines.Create(start);
    // Until the first Tick or entry the end is still the zero vector, wherever the start stands.
    ExpectNear(line->WorldPositionEndOfLine().Value(), {0, 0, 0});

    std::vector<glm::vec3> ends;
    auto watch =
        line->WorldPositionEndOfLine().Subscribe([&ends](const glm::vec3& end) { ends.push_back(end); });
    // Drops whatever came in on subscribing, so the counts below begin at zero.
    ends.clear();

    StraightLines.Tick(); // the first look always counts
    ExpectNear(line->WorldPositionEndOfLine().Value(), {10, 0, 5});
    line->EnterCustomerLine(1);
    ExpectNear(line->WorldPositionEndOfLine().Value(), {10, 0, 3.5f});
    StraightLines.Tick(); // nothing moved
    // One change came from the first Tick and one from the entry. The idle Tick must not publish
    // the same point again.
    EXPECT_EQ(ends.size(), 2u);

    start.SetPosition({0, 0, 0});
    ExpectNear(line->WorldPositionEndOfLine().Value(), {10, 0, 3.5f}); // not before the frame's look
    StraightLines.Tick();
    // With one customer waiting the end is slot 1 of the moved start, 1.5 behind the origin.
    ExpectNear(line->WorldPositionEndOfLine().Value(), {0, 0, -1.5f});
    // The customer already waiting keeps the point it was given.
    ExpectNear(line->LinePositions().At(1).WorldPosition, {10, 0, 5});
    EXPECT_EQ(ends.size(), 3u);
}

TEST_F(CustomerLineTest, TheEndFollowsAStartMovedByItsParentAndNotOneMovedBack) {
    engine::core::Transform& start = MakeStart({10, 0, 5});
    engine::core::Transform& desk = MakeStart({0, 0, 0});
    start.SetParent(&desk);
    auto line = StraightLines.Create(start);
    std::vector<glm::vec3> ends;
    auto watch =
        line->WorldPositionEndOfLine().Subscribe([&ends](const glm::vec3& end) { ends.push_back(end); });
    StraightLines.Tick();
    // The first look has now taken the start's position as the one to compare with, and its own
    // change is left out of the counts.
    ends.clear();

    // Moved and put back between two looks: nothing to follow.
    start.SetPosition({3, 0, 3});
    start.SetPosition({10, 0, 5});
    StraightLines.Tick();
    EXPECT_TRUE(ends.empty());

    // The desk carries the start along: the end follows at the next look, once.
    desk.SetPosition({0, 0, 20});
    StraightLines.Tick();
    StraightLines.Tick();
    ASSERT_EQ(ends.size(), 1u);
    // The start keeps its offset of (10, 0, 5) from the desk, so a desk at z = 20 puts it at z =
    // 25. The line is empty, so its end is the start itself.
    ExpectNear(ends.back(), {10, 0, 25});
}

// Both factories draw from the same counter, so ids stay distinct across shapes and rise in order
// of creation.
TEST_F(CustomerLineTest, EveryLineHasItsOwnIdFromTheCounter) {
    auto a = Straight({0, 0, 0});
    auto b = Circle({0, 0, 0});
    auto c = Straight({0, 0, 0});
    EXPECT_EQ(a->Id(), 1);
    EXPECT_EQ(b->Id(), 2);
    EXPECT_EQ(c->Id(), 3);
    EXPECT_EQ(Ids.LastId(), 3);
}

TEST_F(CustomerLineTest, FactoriesForgetDroppedLines) {
    auto kept = Circle({0, 0, 0});
    auto dropped = Circle({5, 0, 0});
    EXPECT_EQ(CircleLines.WatchedLines(), 2u);
    dropped.reset();
    // The factory does not keep a dropped line alive, and after this Tick it no longer counts it.
    // The line still held must go on being updated by the same pass.
    CircleLines.Tick();
    EXPECT_EQ(CircleLines.WatchedLines(), 1u);
    ExpectNear(kept->WorldPositionEndOfLine().Value(), {0, 0, -4});
}

} // namespace
} // namespace App::Tests

// The developer console: the last ten lines of the log, and no line written once it has let go.

#include "game/guided/devtools/DebugUI.h"
#include "game/guided/devtools/PromptReviewBehavior.h"
#include "game/shared/SceneLoadMessage.h"

#include "engine/core/FrameTime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Log.h"
#include "engine/rx/MessageBus.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace App {
namespace {

class ConsoleTest : public ::testing::Test {
protected:
    ConsoleTest() {
        auto& object = _scene->CreateObject("Console");
        _text = &object.AddComponent<engine::ui::Text>();
        // Text left over from the scene, which the first test expects to be gone once setup has
        // finished.
        _text->SetText("from the scene");
        _console = &object.AddComponent<PromptReviewBehavior>();
        _console->LogTextArea = _text;
        _console->Init(_bus);
    }

    void Frame() { _console->Update(engine::core::FrameTime{}); }

    // Declared before the scene so that it is in place when the console starts to listen, and
    // still there when the console is destroyed and lets go of the log.
    engine::io::ScopedLogCapture _capture;
    engine::rx::MessageBus _bus;
    // Held by pointer so that a test can destroy the scene early; _text and _console dangle from
    // then on.
    std::unique_ptr<engine::core::Scene> _scene = std::make_unique<engine::core::Scene>("UI");
    engine::ui::Text* _text = nullptr;
    PromptReviewBehavior* _console = nullptr;
};

TEST_F(ConsoleTest, KeepsTheLastTenLinesEachEndingInALineBreak) {
    EXPECT_EQ(_text->GetText(), "");
    for (int i = 1; i <= 11; ++i) {
        engine::io::Log::Plain("line " + std::to_string(i));
    }
    Frame();
    std::string expected;
    for (int i = 2; i <= 11; ++i) {
        expected += "line " + std::to_string(i) + "\n";
    }
    EXPECT_EQ(_text->GetText(), expected);
    // The log still reaches the sink it had before.
    EXPECT_EQ(_capture.Lines().size(), 11u);
}

TEST_F(ConsoleTest, LetsGoOfTheLogWhenTheSceneIsReplaced) {
    engine::io::Log::Plain("before");
    Frame();
    _bus.Publish(Quillaret::Common::SceneLoadMessage{});
    EXPECT_FALSE(_console->IsListening());
    engine::io::Log::Plain("after");
    // An update after letting go must not add the new line, so the text still ends with "before".
    Frame();
    EXPECT_EQ(_text->GetText(), "before\n");
    EXPECT_EQ(_capture.Lines().back().Text, "after") << "the earlier sink is back in place";
}

TEST_F(ConsoleTest, LetsGoOfTheLogWhenDestroyed) {
    // Destroys the console without a scene message, so its teardown alone has to restore the
    // earlier sink.
    _scene.reset();
    engine::io::Log::Plain("after the console");
    EXPECT_EQ(_capture.Lines().back().Text, "after the console");
}

struct StripCase {
    const char* Name;
    int Parts;
    // Whether a take removes the part, and whether the rules accept it at all.
    bool Removes;
    bool Accepts;
    // Taken counts accepted takes, while Sends counts every call of the take action, including a
    // refused one.
    int Taken;
    int Sends;
};

class StripLoopTest : public ::testing::TestWithParam<StripCase> {};

TEST_P(StripLoopTest, EndsWithinThePartCountAndAtTheFirstRefusal) {
    const StripCase& c = GetParam();
    int left = c.Parts;
    int sends = 0;
    // The second argument tells whether parts are left; the third tries one take and returns
    // whether it was accepted.
    const int taken = DebugUI::TakeParts(
        c.Parts, [&left] { return left > 0; },
        [&] {
            ++sends;
            if (c.Accepts && c.Removes) {
                --left;
            }
            return c.Accepts;
        });
    EXPECT_EQ(taken, c.Taken);
    EXPECT_EQ(sends, c.Sends);
}

// In PartsThatStay the number left remains 9, so only the part count passed in ends the loop,
// after 9 sends. In Refused the first send is turned down: 1 send, 0 taken. NoParts must not send
// at all.
INSTANTIATE_TEST_SUITE_P(Vehicles, StripLoopTest,
                         ::testing::Values(StripCase{"NineParts", 9, true, true, 9, 9},
                                           StripCase{"PartsThatStay", 9, false, true, 9, 9},
                                           StripCase{"Refused", 9, true, false, 0, 1},
                                           StripCase{"NoParts", 0, true, true, 0, 0}),
                         [](const ::testing::TestParamInfo<StripCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace App

/*
 * Exercises the value rules of sliders, toggle groups and dropdowns, and the event type that
 * widgets report through. The widget tests set up state first where it matters, then attach a
 * listener that writes to a local list, so that list shows which changes raised an event. The last
 * two tests alter or destroy a UiEvent from inside its own listeners.
 */
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiEvent.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

namespace engine::ui {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One row of the slider table: the range, the rounding switch, the value to set and the value
// expected back.
struct SliderCase {
    const char* Name;
    float Min;
    float Max;
    bool Whole;
    float Set;
    float Expected;
};

class SliderValueTest : public ::testing::TestWithParam<SliderCase> {};

TEST_P(SliderValueTest, ClampsAndRoundsAndNotifiesOnlyOnChange) {
    const SliderCase& c = GetParam();
    core::Scene scene("UI");
    auto& slider = scene.CreateObject("Slider").AddComponent<Slider>();
    slider.SetMinValue(c.Min);
    slider.SetMaxValue(c.Max);
    slider.SetWholeNumbers(c.Whole);
    // The start value is Min and is set silently. An expected result equal to Min therefore means
    // no change and no event, which the branch below depends on.
    slider.SetValueWithoutNotify(c.Min);
    std::vector<float> heard;
    slider.OnValueChanged.AddListener([&](float value) { heard.push_back(value); });

    slider.SetValue(c.Set);
    EXPECT_FLOAT_EQ(slider.Value(), c.Expected);
    if (c.Expected == c.Min) {
        EXPECT_THAT(heard, IsEmpty());
    } else {
        EXPECT_THAT(heard, ElementsAre(c.Expected));
    }
    // With NaN this matters twice: NaN never equals itself, so a slider that stored it would see a
    // change on every call.
    slider.SetValue(c.Set); // the same again: no change, no event
    EXPECT_EQ(heard.size(), c.Expected == c.Min ? 0u : 1u);
}

// Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. In WholeStaysInRange 9 becomes
// 2, since 3 would lie above the maximum of 2.5. In ReversedRange the ends 5 and 1 act as the
// range 1 to 5: the start value 5 is kept, and 0 is then raised to 1.
const SliderCase sliderCases[] = {
    {"Inside", 0.0f, 1.0f, false, 0.4f, 0.4f},
    {"AboveMax", 0.0f, 1.0f, false, 7.0f, 1.0f},
    {"BelowMin", 0.0f, 1.0f, false, -2.0f, 0.0f},
    {"NaNIgnored", 0.0f, 1.0f, false, std::numeric_limits<float>::quiet_NaN(), 0.0f},
    {"WholeRoundsDown", 0.0f, 10.0f, true, 3.4f, 3.0f},
    {"WholeRoundsUp", 0.0f, 10.0f, true, 3.6f, 4.0f},
    {"WholeHalfToEven", 0.0f, 10.0f, true, 2.5f, 2.0f},
    {"WholeHalfToEvenUp", 0.0f, 10.0f, true, 3.5f, 4.0f},
    {"WholeStaysInRange", 0.0f, 2.5f, true, 9.0f, 2.0f},
    {"ReversedRange", 5.0f, 1.0f, false, 0.0f, 1.0f},
};

// The name becomes part of the test's name, so it must be unique in the table and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Slider, SliderValueTest, ::testing::ValuesIn(sliderCases),
                         [](const ::testing::TestParamInfo<SliderCase>& info) { return info.param.Name; });

TEST(SliderTest, NarrowingTheRangeClampsAndNotifies) {
    core::Scene scene("UI");
    auto& slider = scene.CreateObject("Slider").AddComponent<Slider>();
    slider.SetMaxValue(10.0f);
    slider.SetValue(8.0f);
    std::vector<float> heard;
    // Attached after the setup, so the earlier move to 8 is not recorded. Lowering the maximum to
    // 5 then pulls the value from 8 to 5 and raises one event.
    slider.OnValueChanged.AddListener([&](float value) { heard.push_back(value); });
    slider.SetMaxValue(5.0f);
    EXPECT_THAT(heard, ElementsAre(5.0f));
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 1.0f);
}

class ToggleGroupTest : public ::testing::Test {
protected:
    ToggleGroupTest() {
        _group = &_scene.CreateObject("Tabs").AddComponent<ToggleGroup>();
        for (const char* name : {"Yard", "Parking", "Checkout"}) {
            Toggle& toggle = _scene.CreateObject(name, &_group->GetTransform()).AddComponent<Toggle>();
            // The listener is attached before the toggle joins the group, so an event caused by
            // joining would be recorded as well.
            toggle.OnValueChanged.AddListener(
                [this, name](bool on) { _journal.push_back(std::string(name) + (on ? " on" : " off")); });
            toggle.SetGroup(_group);
            _toggles.push_back(&toggle);
        }
    }

    core::Scene _scene{"UI"};
    ToggleGroup* _group = nullptr;
    std::vector<Toggle*> _toggles;
    std::vector<std::string> _journal;
};

TEST_F(ToggleGroupTest, TurningOneOnTurnsTheOthersOffAndTheLastCannotSwitchOff) {
    // No toggle is on and switching off is not allowed, so the group turns on its first one. The
    // journal was not cleared before this, so joining raised nothing.
    _group->EnsureValidState();
    EXPECT_THAT(_journal, ElementsAre("Yard on"));

    _journal.clear();
    _toggles[2]->SetIsOn(true);
    // The old toggle reports off before the new one reports on.
    EXPECT_THAT(_journal, ElementsAre("Yard off", "Checkout on"));
    EXPECT_EQ(_group->FirstActiveToggle(), _toggles[2]);

    _journal.clear();
    _toggles[2]->SetIsOn(false); // the only one on stays on
    EXPECT_TRUE(_toggles[2]->IsOn());
    EXPECT_THAT(_journal, IsEmpty());

    _group->SetAllowSwitchOff(true);
    _toggles[2]->SetIsOn(false);
    EXPECT_FALSE(_group->AnyTogglesOn());
    EXPECT_THAT(_journal, ElementsAre("Checkout off"));
}

TEST_F(ToggleGroupTest, PropertySubscribersSeeEveryChange) {
    std::vector<bool> seen;
    auto subscription = _toggles[1]->IsOnProperty().Subscribe([&](const bool& on) { seen.push_back(on); });
    _toggles[1]->SetIsOn(true);
    _toggles[0]->SetIsOn(true);
    // The leading false is the current value, delivered on subscribing. The last false comes from
    // the group when Yard is turned on.
    EXPECT_THAT(seen, ElementsAre(false, true, false));
}

TEST(DropdownTest, RaisesOnlyWhenTheChoiceChangesAndShowsIt) {
    core::Scene scene("UI");
    core::SceneObject& object = scene.CreateObject("Sort");
    auto& dropdown = object.AddComponent<Dropdown>();
    auto& caption = scene.CreateObject("Caption", &object.GetTransform()).AddComponent<Text>();
    dropdown.SetCaptionText(&caption);
    dropdown.AddOptions({"Cost", "Condition", "Value"});
    std::vector<int> heard;
    dropdown.OnValueChanged.AddListener([&](int value) { heard.push_back(value); });

    // Adding options refreshes the caption at once, before anything is picked.
    EXPECT_EQ(caption.GetText(), "Cost");
    EXPECT_TRUE(dropdown.Select(2));
    EXPECT_TRUE(dropdown.Select(2)); // the option already chosen: nothing raised
    // SetValue clamps an index out of range, here 99 to 2, whereas Select refuses one and returns
    // false.
    dropdown.SetValue(99);           // clamped to the last option, unchanged
    EXPECT_FALSE(dropdown.Select(3));
    EXPECT_THAT(heard, ElementsAre(2));
    EXPECT_EQ(caption.GetText(), "Value");
    dropdown.SetInteractable(false);
    EXPECT_FALSE(dropdown.Select(0));
}

TEST(UiEventTest, ListenersMayRemoveThemselvesAndOthersWhileRaised) {
    UiEvent<int> event;
    std::vector<std::string> journal;
    // Declared ahead of the first listener, which captures it by reference and reads it only when
    // the event is raised; by then it holds the real id.
    UiEvent<int>::ListenerId second = 0;
    const auto first = event.AddListener([&](int v) {
        journal.push_back("first " + std::to_string(v));
        event.RemoveListener(second);
        event.AddListener([&](int w) { journal.push_back("late " + std::to_string(w)); });
    });
    second = event.AddListener([&](int v) { journal.push_back("second " + std::to_string(v)); });
    event.AddListener([&](int) { event.RemoveAllListeners(); });

    event.Invoke(1);
    // The first listener removes the second before its turn and adds a late one, which does not
    // run in the same round. The third then clears the list, which is why the count below is 0.
    EXPECT_THAT(journal, ElementsAre("first 1"));
    EXPECT_EQ(event.ListenerCount(), 0u);
    EXPECT_FALSE(event.RemoveListener(first));
    event.Invoke(2);
    EXPECT_THAT(journal, ElementsAre("first 1"));
}

TEST(UiEventTest, AnEventMayBeDestroyedByItsOwnListener) {
    auto holder = std::make_unique<UiEvent<>>();
    int calls = 0;
    holder->AddListener([&] {
        ++calls;
        holder.reset();
    });
    holder->AddListener([&] { ++calls; });
    // Dangles as soon as the first listener resets the holder, so nothing may use it after Invoke
    // returns. The second listener must be skipped, which leaves the count at 1.
    UiEvent<>& event = *holder;
    event.Invoke();
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace engine::ui

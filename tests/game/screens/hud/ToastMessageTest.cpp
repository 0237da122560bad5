#include "game/rules/StageState.h"
#include "game/screens/hud/ToastMessageContainerUI.h"
#include "game/screens/hud/ToastMessageUI.h"
#include "tests/game/rules/RulesTestStage.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace App::Tests {
namespace {

// The stage's toast queue shown through a toast pool whose toasts are made under the container
// and injected as the UI scene injects them.
class ToastMessageTest : public ::testing::Test {
protected:
    ToastMessageTest() {
        auto& containerObject = ui.CreateObject("ToastMessageContainer");
        containerObject.AddComponent<engine::core::RectTransform>();
        container = &containerObject.AddComponent<ToastMessageContainerUI>();
        context.Bind<engine::tween::TweenManager>().FromInstance(tweens);
        context.Bind<ToastMessageContainerUI>().FromInstance(*container);
        context
            .BindMemoryPool<ToastMessageUI::Pool>([this](engine::di::Container& c) {
                auto& object = ui.CreateObject("ToastMessageUI", &container->GetTransform());
                object.AddComponent<engine::core::RectTransform>();
                auto& toast = object.AddComponent<ToastMessageUI>();
                toast.MessageText = &object.AddComponent<engine::ui::Text>();
                toast.CanvasGroup = &object.AddComponent<engine::ui::CanvasGroup>();
                c.InjectInto(toast);
                return engine::di::MadeView<ToastMessageUI>::OwnedElsewhere(toast);
            })
            .AsSingle();
    }

    void Start() { container->Init(stage.Get<StageState>(), Pool()); }
    ToastMessageUI::Pool& Pool() { return context.Resolve<ToastMessageUI::Pool>(); }
    void Add(const std::string& text) { stage.Get<StageState>().ToastMessages.Add(text); }
    void Advance(float seconds) {
        for (float left = seconds; left > 1e-6f; left -= 0.1f) {
            tweens.Update(left < 0.1f ? left : 0.1f);
        }
    }
    // The texts of the toasts on screen, in the container's order.
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (auto* child : container->GetTransform().Children()) {
            if (child->Object().ActiveSelf()) {
                texts.push_back(child->Object().GetComponent<ToastMessageUI>()->MessageText->GetText());
            }
        }
        return texts;
    }
    float Alpha(const std::string& text) const {
        for (auto* child : container->GetTransform().Children()) {
            auto* toast = child->Object().GetComponent<ToastMessageUI>();
            if (child->Object().ActiveSelf() && toast->MessageText->GetText() == text) {
                return toast->CanvasGroup->Alpha();
            }
        }
        return -1.0f;
    }

    RulesTestStage stage;
    // Before the scene, whose widgets end their tweens as they go.
    engine::tween::TweenManager tweens;
    engine::core::Scene ui{"UI"};
    engine::di::Container context;
    ToastMessageContainerUI* container = nullptr;
};

TEST_F(ToastMessageTest, OnlyTextsAddedAfterTheStartAreShown) {
    Add("Before the start");
    Start();
    EXPECT_TRUE(Shown().empty());
    Add("Yard full");
    EXPECT_EQ(Shown(), std::vector<std::string>{"Yard full"});
    EXPECT_FLOAT_EQ(Alpha("Yard full"), 0.0f);
}

TEST_F(ToastMessageTest, AToastAddedAfterThreeComesLastAndGoesThirtyOneSecondsLater) {
    Start();
    for (const char* text : {"A", "B", "C"}) {
        Add(text);
        Advance(2.0f);
    }
    Add("D");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "B", "C", "D"}));
    Advance(1.05f);
    EXPECT_FLOAT_EQ(Alpha("D"), 1.0f);
    Advance(24.0f); // A was added 31.05 s ago: gone; B and C still on screen
    EXPECT_EQ(Shown(), (std::vector<std::string>{"B", "C", "D"}));
    Advance(5.45f); // D at 30.5 s: fading out
    EXPECT_GT(Alpha("D"), 0.0f);
    EXPECT_LT(Alpha("D"), 1.0f);
    EXPECT_EQ(Shown(), std::vector<std::string>{"D"});
    Advance(0.6f);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Pool().NumActive(), 0u);
}

// However fast texts arrive, at most four toasts are on screen: a new one sends the oldest away.
TEST_F(ToastMessageTest, ANewToastBeyondFourSendsTheOldestAwayAndAReusedToastLivesItsFullTime) {
    Start();
    for (const char* text : {"1", "2", "3", "4", "5", "6"}) {
        Add(text);
    }
    EXPECT_EQ(Shown(), (std::vector<std::string>{"3", "4", "5", "6"}));
    EXPECT_EQ(container->ShownCount(), ToastMessageContainerUI::MaxToasts);
    EXPECT_EQ(Pool().NumActive(), 4u);

    // A toast sent away early is reused later; its first life's fade must not cut the second short.
    Advance(10.0f);
    Add("7");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"4", "5", "6", "7"}));
    EXPECT_EQ(Pool().NumTotal(), 4u); // every toast sent away was reused
    Advance(25.0f);                   // 35 s: the first five are long gone; 7 is 25 s old
    EXPECT_EQ(Shown(), std::vector<std::string>{"7"});
    Advance(5.5f);
    EXPECT_EQ(Shown(), std::vector<std::string>{"7"});
    Advance(1.0f);
    EXPECT_TRUE(Shown().empty());
}

} // namespace
} // namespace App::Tests

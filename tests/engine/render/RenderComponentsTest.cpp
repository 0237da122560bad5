/*
 * Checks the render components from two sides: added straight to a scene object and driven through
 * their methods, and built from JSON text through a component registry. The animator tests share a
 * fixture with a clock, a scene and one animated object; Init ties the animator to the clock, and
 * from then on Advance moves the object through its transform. The content tests go through one
 * Build helper, and check both the values read from good text and the field named when a value is
 * refused.
 */
#include "engine/app/FixedStepClock.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentNode.h"
#include "engine/core/Scene.h"
#include "engine/render/Animator.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/RenderComponentTypes.h"
#include "engine/render/TextLabel3D.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace engine::render {
namespace {

// The tolerance of 1e-4 is absolute and applies per axis, because a position summed over many
// float steps need not equal the single product it is compared with.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(MeshRendererTest, ColoursMaterialsByNameFragment) {
    core::Scene scene{"Test"};
    auto& renderer = scene.CreateObject("Sedan").AddComponent<MeshRenderer>();
    renderer.Materials = {{"CarPaint", math::Color::White()},
                          {"Glass", math::Color::White()},
                          {"CarTrim", math::Color::White()}};
    const math::Color red{1.0f, 0.0f, 0.0f, 1.0f};

    // "Car" occurs in CarPaint and CarTrim but not in Glass, so two materials change and the call
    // returns 2.
    EXPECT_EQ(renderer.SetColorWhereNameContains("Car", red), 2u);
    EXPECT_EQ(renderer.Materials[0].Color, red);
    EXPECT_EQ(renderer.Materials[1].Color, math::Color::White());
    EXPECT_EQ(renderer.Materials[2].Color, red);
    EXPECT_EQ(renderer.SetColorWhereNameContains("Chrome", red), 0u);
    // An ASSERT, since the next line dereferences the pointer and a null one has to stop the test
    // first.
    ASSERT_NE(renderer.FindMaterial("Glass"), nullptr);
    EXPECT_EQ(renderer.FindMaterial("Glass")->Name, "Glass");
    EXPECT_EQ(renderer.FindMaterial("Chrome"), nullptr);
    // No mesh name was set here, so the name reported is that of the owning object.
    EXPECT_EQ(renderer.MeshName(), "Sedan");
}

// Members are built from top to bottom, so the scene must stand above the object, and the object
// above its animator. The last two are references to things held in the scene, and must not be
// used after a test has destroyed the object.
class AnimatorTest : public ::testing::Test {
protected:
    app::FixedStepClock _clock; // outlives the scene, as the engine's clock does
    core::Scene _scene{"Test"};
    core::SceneObject& _figure = _scene.CreateObject("Figure");
    Animator& _animator = _figure.AddComponent<Animator>();
};

TEST_F(AnimatorTest, BoolParametersByName) {
    // Reading an unknown name gives false and must not create it, which is why HasParameter is
    // asked after GetBool.
    EXPECT_FALSE(_animator.GetBool("walk"));
    EXPECT_FALSE(_animator.HasParameter("walk"));
    _animator.SetBool("walk", true);
    _animator.SetBool("use", false);
    // A repeated name overwrites the parameter it already has: three SetBool calls leave a count
    // of 2.
    _animator.SetBool("walk", true);
    EXPECT_TRUE(_animator.GetBool("walk"));
    EXPECT_FALSE(_animator.GetBool("use"));
    EXPECT_EQ(_animator.ParameterCount(), 2u);
}

TEST_F(AnimatorTest, WalkingMovesTheObjectForwardAtWalkSpeedPerSimulatedSecond) {
    _animator.WalkSpeed = 1.8f;
    // Unrotated objects walk along +Z, so the turn makes a walk that ignores rotation end up on
    // the wrong axis.
    _figure.GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f}); // facing +X
    app::FixedStepClock& clock = _clock;
    _animator.Init(clock);

    clock.Advance(1.0f); // standing until told to walk
    ExpectNear(_figure.GetTransform().Position(), glm::vec3(0.0f));

    _animator.SetBool(Animator::Walk, true);
    // Advance returns the number of steps it ran. The expected distance is built from that count
    // and the step length, as one second need not be a whole number of steps.
    const auto steps = clock.Advance(1.0f);
    ExpectNear(_figure.GetTransform().Position(),
               {1.8f * static_cast<float>(steps) * clock.StepLength(), 0.0f, 0.0f});

    // Pooled away (inactive), a walker stays where it is; so does a stopped one.
    const glm::vec3 before = _figure.GetTransform().Position();
    // Walk is still true here, so only the inactive state can hold the figure back. Below, the
    // figure is active again and the flag is cleared before the clock advances, so there only the
    // flag can.
    _figure.SetActive(false);
    clock.Advance(1.0f);
    ExpectNear(_figure.GetTransform().Position(), before);
    _figure.SetActive(true);
    _animator.SetBool(Animator::Walk, false);
    clock.Advance(1.0f);
    ExpectNear(_figure.GetTransform().Position(), before);
}

TEST_F(AnimatorTest, ADestroyedAnimatorLeavesTheClock) {
    app::FixedStepClock& clock = _clock;
    _animator.Init(clock);
    EXPECT_EQ(clock.Count(app::StepPhase::Loops), 1u);
    _figure.Destroy();
    // The count is read after the flush, when the destruction has been carried out. From here on
    // _figure and _animator refer to a dead object.
    _scene.FlushDestroyed();
    EXPECT_EQ(clock.Count(app::StepPhase::Loops), 0u);
    // An entry left on the clock would be called through the destroyed animator during this
    // advance.
    clock.Advance(1.0f);
}

TEST_F(AnimatorTest, AParameterResolvedOnceIsTheOneNamed) {
    // Added first and with the value true, so a handle that wrongly led to the first parameter
    // would read true below, where false is expected.
    _animator.AddParameter("use", true);
    const Animator::ParameterHandle walk = _animator.Parameter(Animator::Walk);
    EXPECT_EQ(_animator.ParameterCount(), 2u); // resolving a new name adds it, false
    EXPECT_FALSE(_animator.GetBool(walk));
    // Handle and name must reach the same stored value, so each is used once to write and the
    // other to read it back.
    _animator.SetBool(walk, true);
    EXPECT_TRUE(_animator.GetBool("walk"));
    _animator.SetBool("walk", false);
    EXPECT_FALSE(_animator.GetBool(walk));
    // Resolving again gives the same parameter, and a known name adds nothing.
    EXPECT_EQ(_animator.Parameter("walk").Index, walk.Index);
    EXPECT_TRUE(_animator.GetBool(_animator.Parameter("use")));
    EXPECT_EQ(_animator.ParameterCount(), 2u);

    // The walk set through the handle moves the figure on the clock's steps.
    _animator.Init(_clock);
    _animator.SetBool(walk, true);
    _clock.Advance(1.0f);
    // WalkSpeed keeps its default in this test, so the check is a loose lower bound along +Z, the
    // forward axis of an unrotated figure, and not an exact distance.
    EXPECT_GT(_figure.GetTransform().Position().z, 0.5f);
}

// Switches one animator off in three ways and checks that it leaves the clock's count at once,
// before any Advance, and returns the same way when switched on.
TEST_F(AnimatorTest, OnlyAnActiveEnabledAnimatorIsSteppedByTheClock) {
    core::SceneObject& pooled = _scene.CreateObject("Walker");
    // With a parent, the figure can be hidden while its own active flag stays on, which the second
    // case needs.
    _figure.GetTransform().SetParent(&pooled.GetTransform());
    _animator.Init(_clock);
    _animator.SetBool(Animator::Walk, true);
    const auto count = [this] { return _clock.Count(app::StepPhase::Loops); };
    EXPECT_EQ(count(), 1u);
    EXPECT_TRUE(_animator.Stepping());

    // All cases work on the same animator, so Switch(true) has to undo Switch(false) completely,
    // or the next case starts from the wrong state. What only labels a failure.
    struct Case {
        const char* What;
        std::function<void(bool)> Switch;
    };
    const Case cases[] = {
        {"its own object", [this](bool on) { _figure.SetActive(on); }},
        {"a parent (a pooled walker put away)", [&pooled](bool on) { pooled.SetActive(on); }},
        {"the animator itself", [this](bool on) { _animator.SetEnabled(on); }},
    };
    for (const Case& c : cases) {
        c.Switch(false);
        EXPECT_EQ(count(), 0u) << c.What;
        EXPECT_FALSE(_animator.Stepping()) << c.What;
        // Taken anew in each round and after switching off, because the figure has walked on in
        // the rounds before. It serves both checks: no movement while off, and a larger z once on
        // again.
        const glm::vec3 before = _figure.GetTransform().Position();
        _clock.Advance(0.5f);
        ExpectNear(_figure.GetTransform().Position(), before);

        c.Switch(true);
        EXPECT_EQ(count(), 1u) << c.What;
        _clock.Advance(0.5f);
        EXPECT_GT(_figure.GetTransform().Position().z, before.z) << c.What;
    }

    // Injected while put away: it is stepped only once it is shown.
    core::SceneObject& other = _scene.CreateObject("Other");
    other.SetActive(false);
    Animator& hidden = other.AddComponent<Animator>();
    hidden.Init(_clock);
    // The 1 is the first animator, which the last case switched on again; Init on the inactive
    // object has added nothing to it.
    EXPECT_EQ(count(), 1u);
    other.SetActive(true);
    EXPECT_EQ(count(), 2u);
}

TEST(OutlineTest, HitFlashUsesTheConfiguredSettingsAndCounts) {
    core::Scene scene{"Test"};
    auto& outline = scene.CreateObject("Desk").AddComponent<Outline>();
    outline.FlashColor = {0.0f, 1.0f, 0.0f, 1.0f};
    outline.FadeTime = 0.3f;
    outline.Intensity = 2.0f;
    // Highlighting and flashing are separate: the highlight goes on and the flash count stays 0.
    outline.SetHighlighted(true);
    EXPECT_TRUE(outline.Highlighted());
    EXPECT_EQ(outline.HitFlashCount(), 0u);

    // Two flashes with no time between them count as two and are not merged.
    outline.HitFlash();
    outline.HitFlash();
    EXPECT_EQ(outline.HitFlashCount(), 2u);
    EXPECT_EQ(outline.LastFlash().Color, outline.FlashColor);
    EXPECT_FLOAT_EQ(outline.LastFlash().FadeTime, 0.3f);
    EXPECT_FLOAT_EQ(outline.LastFlash().Intensity, 2.0f);
}

class RenderContentTest : public ::testing::Test {
protected:
    // The constructor body runs after the members are built, so the registry exists when it is
    // filled. Registration has to come before the first Build, which looks up the type by the name
    // in the JSON.
    RenderContentTest() { RegisterRenderComponents(_registry); }

    // Makes a new object in the shared scene on each call, so one test can build several
    // components side by side. References are resolved once the component has been built. The
    // result belongs to an object in the scene and so outlives the local node and context. A
    // ContentError is not caught here but passes to the caller, which the test of bad values
    // depends on.
    core::Component& Build(const std::string& json) {
        const auto node = content::ContentNode::Parse("test.json", json);
        content::ComponentBuildContext context(_scene, nullptr);
        core::Component& component = _registry.Build(_scene.CreateObject("Object"), node, context);
        context.ResolveReferences();
        return component;
    }

    content::ComponentRegistry _registry;
    core::Scene _scene{"Test"};
};

TEST_F(RenderContentTest, ReadsEveryComponentsFields) {
    // A dynamic_cast to a reference throws on the wrong type, so no null check is needed here or
    // below.
    auto& renderer = dynamic_cast<MeshRenderer&>(Build(
        R"({"type": "MeshRenderer", "Materials": [{"Name": "CarPaint", "Color": "#FF0000"}, {"Name": "Glass"}]})"));
    ASSERT_EQ(renderer.Materials.size(), 2u);
    EXPECT_EQ(renderer.Materials[0].Name, "CarPaint");
    EXPECT_EQ(renderer.Materials[0].Color, (math::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    // The second material gives no colour and gets white.
    EXPECT_EQ(renderer.Materials[1].Color, math::Color::White());

    auto& animator = dynamic_cast<Animator&>(
        Build(R"({"type": "Animator", "WalkSpeed": 1.5, "Parameters": {"walk": false, "use": true}})"));
    EXPECT_FLOAT_EQ(animator.WalkSpeed, 1.5f);
    // A parameter listed as false still exists, which GetBool alone could not show, since it also
    // gives false for unknown names.
    EXPECT_TRUE(animator.HasParameter("walk"));
    EXPECT_TRUE(animator.GetBool("use"));

    auto& label = dynamic_cast<TextLabel3D&>(Build(
        R"({"type": "TextLabel3D", "Text": "<sprite index=44>+400", "Color": [0, 1, 0], "Alpha": 0.5})"));
    EXPECT_EQ(label.Text, "<sprite index=44>+400") << "rich-text tags are kept as written";
    // The colour is given as three numbers and the alpha as a field of its own; the drawn colour
    // joins them into (0, 1, 0, 0.5).
    EXPECT_EQ(label.DrawnColor(), (math::Color{0.0f, 1.0f, 0.0f, 0.5f}));

    auto& outline = dynamic_cast<Outline&>(Build(
        R"({"type": "Outline", "FlashColor": "#00FF00", "FadeTime": 0.25, "Intensity": 3, "Highlighted": true})"));
    EXPECT_EQ(outline.FlashColor, (math::Color{0.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_FLOAT_EQ(outline.FadeTime, 0.25f);
    EXPECT_FLOAT_EQ(outline.Intensity, 3.0f);
    EXPECT_TRUE(outline.Highlighted());

    auto& light = dynamic_cast<DirectionalLight&>(Build(
        R"({"type": "DirectionalLight", "Ambient": 0.3, "Shadows": false, "ShadowColor": "#00000080",
            "ShadowSoftness": 0.4})"));
    EXPECT_FLOAT_EQ(light.Ambient, 0.3f);
    EXPECT_FLOAT_EQ(light.ShadowSoftness, 0.4f);
    EXPECT_FALSE(light.Shadows);
    // The last two hex digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(light.ShadowColor.A, 0x80 / 255.0f, 1e-6f);
}

TEST_F(RenderContentTest, BadValuesAreContentErrorsNamingTheField) {
    // Each entry has a single fault, so the field named in the error can only come from that one.
    // In the last entry the fault is a missing field, not a bad value.
    const struct {
        const char* Json;
        const char* Field;
    } cases[] = {
        {R"({"type": "Animator", "WalkSpeed": -1})", "WalkSpeed"},
        {R"({"type": "Animator", "Parameters": ["walk"]})", "Parameters"},
        {R"({"type": "TextLabel3D", "Alpha": 2})", "Alpha"},
        {R"({"type": "Outline", "FadeTime": -0.5})", "FadeTime"},
        {R"({"type": "DirectionalLight", "ShadowSoftness": -0.1})", "ShadowSoftness"},
        {R"({"type": "MeshRenderer", "Materials": [{"Color": "#FFFFFF"}]})", "Name"},
    };
    for (const auto& c : cases) {
        // Adds the JSON text to any failure in this round, since the cases share the same checks.
        SCOPED_TRACE(c.Json);
        try {
            Build(c.Json);
            // Reached only if Build did not throw. ADD_FAILURE does not leave the test, so the
            // remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const content::ContentError& error) {
            // Only the field name has to occur in the message; the rest of the wording is free to
            // change.
            EXPECT_NE(std::string(error.what()).find(c.Field), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace engine::render

/*
 * Builds objects from templates and checks the tree, its references and the order in which
 * components wake. The fixture loads the good assets and takes the crate template from them, and
 * the tests instantiate it into an empty scene. Other templates are made from a builder function,
 * including one that throws halfway. The last test loads bad templates and expects their faults at
 * load time, before anything is instantiated.
 */
#include "ContentFixtures.h"

#include "engine/content/ContentError.h"
#include "engine/core/RectTransform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine::content {
namespace {

using testing::ContentSet;
using ::testing::ElementsAre;
using testing::FixturePath;
using testing::Marker;
using testing::Upgrade;

class TemplateTest : public ::testing::Test {
protected:
    // The checks are here and not in a constructor because ASSERT macros return from the function,
    // which a constructor does not allow. If one fails, GoogleTest skips the test body.
    void SetUp() override {
        ASSERT_TRUE(_content.Assets.LoadFolder(FixturePath("assets/good"), {"content", {"scenes"}}));
        _crate = _content.Assets.Get<Template>("templates/Crate");
        ASSERT_NE(_crate, nullptr);
    }

    ContentSet _content;
    std::shared_ptr<Template> _crate;
    // Declared last, so its objects are destroyed before the template and the assets they refer
    // to.
    core::Scene _scene{"Stage"};
};

TEST_F(TemplateTest, InstantiatesTheTreeWithItsFieldsAndOwnReferences) {
    core::Transform& group = _scene.CreateObject("Crates").GetTransform();
    core::SceneObject& first = _crate->Instantiate(_scene, &group);
    // A second copy under the same parent shows whether references stay inside their own copy.
    core::SceneObject& second = _crate->Instantiate(_scene, &group);

    EXPECT_EQ(first.Name(), "Crate");
    EXPECT_EQ(first.Tag(), "Pickup");
    // 8 is the number that ContentSet gives to the layer named Vehicle.
    EXPECT_EQ(first.Layer(), 8);
    EXPECT_EQ(first.GetTransform().Parent(), &group);
    EXPECT_EQ(first.GetTransform().LocalPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_NEAR(first.GetTransform().Forward().x, 1.0f, 1e-5f);

    core::Transform* lid = first.GetTransform().Find("Lid");
    core::Transform* handle = first.GetTransform().Find("Lid/Handle");
    ASSERT_NE(lid, nullptr);
    ASSERT_NE(handle, nullptr);
    EXPECT_FALSE(lid->Object().ActiveSelf());
    EXPECT_EQ(lid->LocalScale(), glm::vec3(2.0f));

    auto* marker = first.GetComponent<Marker>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->Level, 2);
    EXPECT_EQ(marker->Target, &handle->Object()); // within its own copy, not the other one
    EXPECT_EQ(second.GetComponent<Marker>()->Target, &second.GetTransform().Find("Lid/Handle")->Object());
    EXPECT_EQ(handle->Object().GetComponent<Marker>()->Target, &first); // "" is the root
    // Assets are shared between copies, unlike object references: this is the database's own
    // Upgrade.
    EXPECT_EQ(marker->Boost, _content.Assets.Get<Upgrade>("upgrades/Speed"));

    core::SceneObject& label = first.GetTransform().Find("Label")->Object();
    // The child has a layer of its own and does not take over the root's 8.
    EXPECT_EQ(label.Layer(), 5);
    auto* rect = label.GetComponent<core::RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->SizeDelta(), glm::vec2(40.0f, 20.0f));
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(3.0f, 4.0f));
}

TEST_F(TemplateTest, TheHookSeesEveryComponentBeforeAnyWakes) {
    std::vector<std::string> journal;
    _crate->Instantiate(_scene, nullptr, [&](core::Component& component) {
        // The hook is called for components of any type, such as the label's RectTransform, so
        // others are skipped here.
        if (auto* marker = dynamic_cast<Marker*>(&component)) {
            marker->Journal = &journal; // injected: Awake can use it
            journal.push_back("Inject " + component.Object().Name());
        }
    });
    // Both Inject lines come before the first Awake, so a component may use injected data of
    // another one when it wakes. Handle wakes although its parent Lid is inactive.
    EXPECT_THAT(journal, ElementsAre("Inject Crate", "Inject Handle", "Awake Crate", "Awake Handle"));
}

TEST_F(TemplateTest, ABuilderTemplateThatFailsLeavesNothingBehind) {
    std::vector<std::string> journal;
    Template broken("Broken", [&](core::Scene& scene, core::Transform* parent) -> core::SceneObject& {
        core::SceneObject& object = scene.CreateObject("Half", parent);
        // An Awake after this point would write "Awake Half", so the empty journal below shows
        // that the component never woke.
        object.AddComponent<Marker>().Journal = &journal;
        throw std::runtime_error("no wheels");
    });
    EXPECT_THROW(broken.Instantiate(_scene), std::runtime_error);
    // Destroyed objects may stay in the scene until this call, so it has to come before the count.
    _scene.FlushDestroyed();
    EXPECT_EQ(_scene.ObjectCount(), 0u);
    EXPECT_TRUE(journal.empty());

    // A working builder template.
    Template plain("Plain", [](core::Scene& scene, core::Transform* parent) -> core::SceneObject& {
        // The lambda names SceneObject& as its return type. A deduced type would drop the
        // reference and try to return a copy.
        return scene.CreateObject("Plain", parent);
    });
    EXPECT_EQ(plain.Instantiate(_scene).Name(), "Plain");
}

TEST(TemplateAssetTest, ABadTemplateIsReportedWhenItLoads) {
    ContentSet content;
    std::vector<std::string> journal;
    // Nothing is instantiated here: loading alone finds the wrong field and the path that leads
    // nowhere.
    EXPECT_FALSE(content.Assets.LoadFolder(FixturePath("templates/bad"), {"templates", {}}));
    EXPECT_THAT(
        content.Assets.Problems(),
        ElementsAre("templates/BadField.json: root.children[0].components[0].Level: expected an integer",
                    "templates/BadPath.json: root.components[0].Target: no object at Nope"));
}

} // namespace
} // namespace engine::content

// Warm pointer handling allocates nothing.
#include "UiFixture.h"
#include "tests/support/AllocationCounter.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui {
namespace {

class AllocationTest : public testing::UiTest {};

TEST_F(AllocationTest, WarmRayCastsClicksDragsAndRebuildsAllocateNothing) {
    core::SceneObject& list = Node("List", nullptr, {400.0f, 300.0f}, {300.0f, 500.0f});
    auto& layout = list.AddComponent<VerticalLayoutGroup>();
    int clicks = 0;
    for (int i = 0; i < 20; ++i) {
        core::SceneObject& row = Node("Row", &list.GetTransform(), {0.0f, 0.0f}, {300.0f, 20.0f});
        row.AddComponent<Button>().OnClick.AddListener([&clicks] { ++clicks; });
        Node("Label", &row.GetTransform(), {0.0f, 0.0f}, {100.0f, 20.0f}, false)
            .AddComponent<Text>()
            .SetText("Row");
    }
    layout.Rebuild();
    Image& image = *list.GetComponent<Image>();
    std::vector<RaycastResult> hits;
    // The rows are 20 high and stack down from the list's top edge at 300 + 250 = 550, so y 540
    // falls inside the first row.
    const glm::vec2 first(400.0f, 540.0f);
    // Warm-up: every list grows to its working size once.
    _events->RaycastAll(first, hits);
    _pointer.Click(first);
    _pointer.Drag(first, {420.0f, 500.0f}, 3);
    image.Mesh();

    ::tests::support::AllocationCounter counter;
    for (int i = 0; i < 50; ++i) {
        _events->RaycastAll(first, hits);
        _pointer.Click(first);
        _pointer.Drag(first, {420.0f, 500.0f}, 3);
        // Without the dirty mark Mesh() would hand back the mesh it already has, and the loop
        // would not measure a rebuild.
        image.SetVerticesDirty();
        image.Mesh();
        layout.Rebuild();
    }
    EXPECT_EQ(counter.Count(), 0u);
    // One click from the warm-up plus 50 from the loop. The drags add none: they press the first
    // row and let go at y 500, two rows further down.
    EXPECT_EQ(clicks, 51);
    EXPECT_FALSE(hits.empty());
}

} // namespace
} // namespace engine::ui

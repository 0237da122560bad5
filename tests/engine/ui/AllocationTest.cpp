// Counts heap allocations in this test program, to hold warm pointer handling to zero of them.
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> allocationCount{0};
} // namespace

void* operator new(std::size_t size) {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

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
    const glm::vec2 first(400.0f, 540.0f);
    // Warm-up: every list grows to its working size once.
    _events->RaycastAll(first, hits);
    _pointer.Click(first);
    _pointer.Drag(first, {420.0f, 500.0f}, 3);
    image.Mesh();

    const std::size_t before = allocationCount.load();
    for (int i = 0; i < 50; ++i) {
        _events->RaycastAll(first, hits);
        _pointer.Click(first);
        _pointer.Drag(first, {420.0f, 500.0f}, 3);
        image.SetVerticesDirty();
        image.Mesh();
        layout.Rebuild();
    }
    EXPECT_EQ(allocationCount.load() - before, 0u);
    EXPECT_EQ(clicks, 51);
    EXPECT_FALSE(hits.empty());
}

} // namespace
} // namespace engine::ui

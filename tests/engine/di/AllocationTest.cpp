#include "engine/di/Container.h"
#include "engine/di/MemoryPool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

// Counts every allocation of this test program, so steady-state paths can be shown not to allocate.
namespace {
std::size_t g_allocations = 0;
}

// GCC pairs the replaced operators with malloc and free itself and warns about them; they match.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* memory = std::malloc(size ? size : 1)) {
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

namespace {

struct Marker {
    void Spawn(int value) { Value = value; }
    void Despawn() { Value = 0; }
    int Value = 0;
};

struct Service {
    int Calls = 0;
};

TEST(Allocation, WarmSpawnDespawnAndResolveOfASingleAllocateNothing) {
    engine::di::Container context;
    context.BindMemoryPool<engine::di::MemoryPool<Marker, int>>(engine::di::MakeNewView<Marker>()).AsSingle();
    context.Bind<Service>().AsSingle();
    context.Start();
    auto& pool = context.Resolve<engine::di::MemoryPool<Marker, int>>();
    // Warm up: the pool has made as many views as are ever active at once.
    Marker* views[8];
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 8; ++i) {
            views[i] = &pool.Spawn(i);
        }
        for (Marker* view : views) {
            pool.Despawn(*view);
        }
    }
    context.Resolve<Service>();

    const std::size_t before = g_allocations;
    for (int round = 0; round < 100; ++round) {
        for (int i = 0; i < 8; ++i) {
            views[i] = &pool.Spawn(i);
        }
        for (int i = 7; i >= 0; --i) {
            pool.Despawn(*views[i]);
        }
        ++context.Resolve<Service>().Calls;
    }
    EXPECT_EQ(g_allocations, before);
    EXPECT_EQ(pool.NumTotal(), 8u);
}

} // namespace

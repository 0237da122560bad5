/*
 * Checks that a warmed-up memory pool and a single that already exists can be used without
 * allocating: two rounds of spawning fill the pool with eight views, then an allocation counter
 * watches a hundred more.
 */
#include "engine/di/Container.h"
#include "engine/di/MemoryPool.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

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
    // The single is made on its first request, so that request has to come before the counter
    // starts.
    context.Resolve<Service>();

    ::tests::support::AllocationCounter counter;
    for (int round = 0; round < 100; ++round) {
        for (int i = 0; i < 8; ++i) {
            views[i] = &pool.Spawn(i);
        }
        // Views go back in the opposite order from the warm-up, so reuse must not depend on the
        // order of return.
        for (int i = 7; i >= 0; --i) {
            pool.Despawn(*views[i]);
        }
        ++context.Resolve<Service>().Calls;
    }
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_EQ(pool.NumTotal(), 8u);
}

} // namespace

/*
 * Exercises pools that hand out views, take them back and reuse idle ones before making more.
 * Toast writes its spawns and despawns to a journal and can run a callback inside either step,
 * which lets tests re-enter the pool while it is halfway through a call. The fixture binds a toast
 * pool whose maker counts the views it creates, so reuse shows up as an unchanged count. Other
 * tests build pools directly to cover custom makers, hooks, pools that skip the view's Despawn,
 * and views owned outside the pool.
 */
#include "engine/di/MemoryPool.h"

#include "engine/di/Container.h"
#include "engine/io/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::di::Container;
using engine::di::MadeView;
using engine::io::LogChannel;
using engine::io::ScopedLogCapture;
using testing::ElementsAre;
using testing::HasSubstr;

struct Journal {
    std::vector<std::string> Events;
};

class Toast {
public:
    using Inject = engine::di::Inject<Journal&>;
    explicit Toast(Journal& journal)
        : _journal(journal) {}

    // The text and journal entry are set before the callback runs, so a callback that despawns
    // this view logs the new text, not the previous one.
    void Spawn(const std::string& text) {
        Text = text;
        _journal.Events.push_back("spawn " + text);
        if (OnSpawn) {
            OnSpawn(*this);
        }
    }
    void Despawn() {
        _journal.Events.push_back("despawn " + Text);
        if (OnDespawn) {
            OnDespawn(*this);
        }
    }

    std::string Text;
    // Empty by default. Tests set these to call the pool from inside a spawn or despawn, and reset
    // them when later calls should behave normally.
    std::function<void(Toast&)> OnSpawn;
    std::function<void(Toast&)> OnDespawn;

private:
    Journal& _journal;
};

class ToastPool : public engine::di::MemoryPool<Toast, const std::string&> {
public:
    using MemoryPool::MemoryPool;
};

// A panel with nothing to undo: its pool never calls Despawn on it.
class Panel {
public:
    void Spawn() { ++Spawns; }
    // Marks the running test as failed without stopping it, so the remaining checks still report.
    void Despawn() { ADD_FAILURE() << "a panel pool must not call Despawn"; }
    int Spawns = 0;
};

class PanelPool : public engine::di::MemoryPoolWithoutDespawn<Panel> {
public:
    using MemoryPoolWithoutDespawn::MemoryPoolWithoutDespawn;
};

class Pools : public testing::Test {
protected:
    // Declared before the container, so it is destroyed after it: toasts made through the
    // container hold a reference to this journal.
    Journal journal;
    Container context;
    int made = 0;

    void SetUp() override {
        context.Bind<Journal>().FromInstance(journal);
        context
            .BindMemoryPool<ToastPool>([this](Container& c) {
                // Counts makes, not spawns. Spawning a reused view leaves it unchanged.
                ++made;
                return MadeView<Toast>::OwnedByPool(c.Instantiate<Toast>());
            })
            .AsSingle();
        context.Start();
    }

    ToastPool& Pool() { return context.Resolve<ToastPool>(); }
};

TEST_F(Pools, StartsEmptyAndMakesViewsOnlyWhenNoneIsIdle) {
    EXPECT_EQ(Pool().NumTotal(), 0u);
    EXPECT_EQ(made, 0);

    Toast& a = Pool().Spawn("a");
    Toast& b = Pool().Spawn("b");
    EXPECT_NE(&a, &b);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(Pool().NumActive(), 2u);
    EXPECT_EQ(Pool().NumInactive(), 0u);

    Pool().Despawn(a);
    EXPECT_EQ(Pool().NumActive(), 1u);
    EXPECT_EQ(Pool().NumInactive(), 1u);
    EXPECT_FALSE(Pool().IsActive(a));

    // The idle view is handed out again and re-bound by its own Spawn.
    Toast& c = Pool().Spawn("c");
    EXPECT_EQ(&c, &a);
    EXPECT_EQ(c.Text, "c");
    EXPECT_EQ(made, 2);
    EXPECT_EQ(Pool().NumTotal(), 2u);
    // The exact sequence also shows that taking the idle view back out adds no second despawn
    // entry.
    EXPECT_THAT(journal.Events, ElementsAre("spawn a", "spawn b", "despawn a", "spawn c"));
}

TEST_F(Pools, HasNoUpperLimit) {
    for (int i = 0; i < 300; ++i) {
        Pool().Spawn(std::to_string(i));
    }
    EXPECT_EQ(Pool().NumActive(), 300u);
    EXPECT_EQ(made, 300);
}

TEST_F(Pools, BadDespawnsAreIgnoredWithAWarning) {
    Toast& a = Pool().Spawn("a");
    Toast& b = Pool().Spawn("b");
    Pool().Despawn(a);
    // Built directly rather than by the pool's maker, so the pool has no record of it.
    Toast stranger(journal);

    ScopedLogCapture log;
    // Cleared so that any entry found below must come from the two bad calls.
    journal.Events.clear();
    Pool().Despawn(a);        // already idle
    Pool().Despawn(stranger); // never from this pool
    EXPECT_TRUE(journal.Events.empty());
    auto warnings = log.Lines(LogChannel::Warning);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_THAT(warnings[0], HasSubstr("already idle"));
    EXPECT_THAT(warnings[1], HasSubstr("did not make"));
    EXPECT_THAT(warnings[0], HasSubstr("Toast"));

    // The double despawn did not put the view on the idle list twice.
    Toast& c = Pool().Spawn("c");
    // The first spawn used up the only idle view, so this one needs a new view. With b still
    // active, that makes three: b, c and d.
    Toast& d = Pool().Spawn("d");
    EXPECT_EQ(&c, &a);
    EXPECT_NE(&d, &a);
    EXPECT_NE(&d, &b);
    EXPECT_EQ(Pool().NumActive(), 3u);
}

TEST_F(Pools, MakerHandingTheSameViewTwiceIsRefused) {
    Toast shared(journal);
    ToastPool pool(context, [&shared](Container&) { return MadeView<Toast>::OwnedElsewhere(shared); });
    pool.Spawn("first");
    // The first view is still active, so the pool asks its maker again and gets the same object.
    // The refusal comes before the view's Spawn runs, which is why the text stays "first" and both
    // counts stay at 1.
    EXPECT_THROW(pool.Spawn("second"), std::logic_error);
    EXPECT_EQ(pool.NumTotal(), 1u);
    EXPECT_EQ(pool.NumActive(), 1u);
    EXPECT_EQ(shared.Text, "first");
}

TEST_F(Pools, ViewDespawnedInsideItsOwnSpawnEndsIdle) {
    Toast& a = Pool().Spawn("a");
    Pool().Despawn(a);
    // The pool must not mark the view active after its Spawn returns, or this nested despawn would
    // be undone.
    a.OnSpawn = [this](Toast& self) { Pool().Despawn(self); };

    Toast& again = Pool().Spawn("again");
    EXPECT_EQ(&again, &a);
    EXPECT_EQ(Pool().NumActive(), 0u);
    EXPECT_EQ(Pool().NumInactive(), 1u);
    // Without this reset, the next spawn would despawn itself again.
    a.OnSpawn = nullptr;
    EXPECT_EQ(&Pool().Spawn("next"), &a);
}

TEST_F(Pools, ViewDespawnedAgainInsideItsOwnDespawnIsIgnored) {
    Toast& a = Pool().Spawn("a");
    // The nested call must be refused before it reaches the view's Despawn, otherwise this
    // callback would call itself without end.
    a.OnDespawn = [this](Toast& self) { Pool().Despawn(self); };
    ScopedLogCapture log;
    Pool().Despawn(a);
    EXPECT_EQ(log.Lines(LogChannel::Warning).size(), 1u);
    EXPECT_EQ(Pool().NumInactive(), 1u);
    a.OnDespawn = nullptr;
    // On the idle list once, not twice.
    EXPECT_EQ(&Pool().Spawn("b"), &a);
    EXPECT_NE(&Pool().Spawn("c"), &a);
}

TEST_F(Pools, SpawnInsideADespawnNeverGetsTheViewBeingDespawned) {
    Toast& a = Pool().Spawn("a");
    Toast* replacement = nullptr;
    // While its despawn is running, the view is neither active nor available for reuse. The idle
    // list is therefore empty here and the replacement has to be a newly made view.
    a.OnDespawn = [this, &replacement](Toast&) { replacement = &Pool().Spawn("replacement"); };
    Pool().Despawn(a);
    ASSERT_NE(replacement, nullptr);
    EXPECT_NE(replacement, &a);
    EXPECT_TRUE(Pool().IsActive(*replacement));
    EXPECT_FALSE(Pool().IsActive(a));
}

TEST_F(Pools, DespawnAllCopesWithCallbacksThatSpawnAndDespawn) {
    Toast& a = Pool().Spawn("a");
    Toast& b = Pool().Spawn("b");
    Toast& c = Pool().Spawn("c");
    // a's despawn also despawns c and spawns a new view, which must outlive this DespawnAll.
    Toast* fresh = nullptr;
    // Order matters: c goes idle first, so the spawn that follows reuses it, while a is still
    // being despawned and cannot be picked.
    a.OnDespawn = [&](Toast&) {
        Pool().Despawn(c);
        fresh = &Pool().Spawn("fresh");
    };
    ScopedLogCapture log;
    Pool().DespawnAll();
    // No warning means DespawnAll did not try to despawn c a second time. Checking merely whether
    // c is active would not be enough, since it is active again under a new spawn.
    EXPECT_TRUE(log.Lines(LogChannel::Warning).empty());
    EXPECT_FALSE(Pool().IsActive(a));
    EXPECT_FALSE(Pool().IsActive(b));
    // c went idle inside the callback and came back as the fresh view, spawned after the call began.
    EXPECT_EQ(fresh, &c);
    EXPECT_TRUE(Pool().IsActive(c));
    EXPECT_EQ(c.Text, "fresh");
    EXPECT_EQ(Pool().NumActive(), 1u);
}

TEST_F(Pools, ForEachActiveVisitsOnlyActiveViewsWhileTheyDespawn) {
    Pool().Spawn("a");
    Toast& b = Pool().Spawn("b");
    Pool().Spawn("c");
    Pool().Despawn(b);
    std::vector<std::string> seen;
    Pool().ForEachActive([&](Toast& view) {
        seen.push_back(view.Text);
        // Despawning the visited view changes the active set during the walk, yet c must still be
        // visited after a.
        Pool().Despawn(view);
    });
    EXPECT_THAT(seen, ElementsAre("a", "c"));
    EXPECT_EQ(Pool().NumActive(), 0u);
}

TEST_F(Pools, FailedSpawnLeavesTheViewIdle) {
    Toast& a = Pool().Spawn("a");
    Pool().Despawn(a);
    a.OnSpawn = [](Toast&) { throw std::runtime_error("bad data"); };
    // The exception reaches the caller, but the view goes back to idle first, so it is neither
    // lost nor counted as active.
    EXPECT_THROW(Pool().Spawn("b"), std::runtime_error);
    EXPECT_EQ(Pool().NumActive(), 0u);
    EXPECT_EQ(Pool().NumInactive(), 1u);
}

TEST_F(Pools, HooksRunAroundTheViewsOwnSteps) {
    std::vector<std::string> order;
    engine::di::PoolHooks<Toast> hooks;
    hooks.BeforeSpawn = [&](Toast&) { order.push_back("activate"); };
    hooks.AfterDespawn = [&](Toast&) { order.push_back("deactivate"); };
    ToastPool pool(context, engine::di::MakeNewView<Toast>(), hooks);
    Toast& view = pool.Spawn("x");
    pool.Despawn(view);
    EXPECT_THAT(order, ElementsAre("activate", "deactivate"));
    EXPECT_THAT(journal.Events, ElementsAre("spawn x", "despawn x"));
}

TEST(PoolWithoutDespawn, OnlyMakesThePanelIdle) {
    Container context;
    context.BindMemoryPool<PanelPool>(engine::di::MakeNewView<Panel>()).AsSingle();
    context.Start();
    auto& pool = context.Resolve<PanelPool>();
    Panel& panel = pool.Spawn();
    pool.Despawn(panel);
    EXPECT_EQ(pool.NumInactive(), 1u);
    EXPECT_EQ(&pool.Spawn(), &panel);
    // Spawn runs on reuse as well as on first use, giving 2 for the same panel.
    EXPECT_EQ(panel.Spawns, 2);
}

// Views owned by their scene outlive the pool that borrowed them.
TEST(PoolOwnership, BorrowedViewsAreNotDestroyedWithThePool) {
    struct Counted {
        int* Destroyed;
        void Spawn() {}
        void Despawn() {}
        ~Counted() { ++*Destroyed; }
    };
    // Declared before the scene, so the counter still exists when the scene destroys its views at
    // the end of the test.
    int destroyed = 0;
    std::vector<std::unique_ptr<Counted>> scene;
    Container context;
    {
        engine::di::MemoryPool<Counted> borrowing(context, [&](Container&) {
            scene.push_back(std::unique_ptr<Counted>(new Counted{&destroyed}));
            return MadeView<Counted>::OwnedElsewhere(*scene.back());
        });
        engine::di::MemoryPool<Counted> owning(context, [&](Container&) {
            return MadeView<Counted>::OwnedByPool(std::unique_ptr<Counted>(new Counted{&destroyed}));
        });
        borrowing.Spawn();
        owning.Spawn();
    }
    // Both pools are gone here, but just the owning one destroyed its view: 1, not 2. The borrowed
    // view is still held by the scene.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(scene.size(), 1u);
}

} // namespace

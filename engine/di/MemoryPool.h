#pragma once

// Memory pools of views.
//   MadeView<TView>          what a maker hands a pool, and who owns it
//   PoolHooks<TView>         optional steps around every spawn and despawn (e.g. activating a scene object)
//   BasicMemoryPool          the pool itself; views are reused, never destroyed while the pool lives
//   MemoryPool, MemoryPoolWithoutDespawn   the two kinds the game derives its pools from
//   MakeNewView<TView>()     a maker for plain views built by the container and owned by the pool

#include "engine/di/Container.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::di {

// A new view from a pool's maker. Scene objects belong to their scene, so the pool only borrows
// their components; plain views are owned by the pool and die with it.
template <class TView>
struct MadeView {
    TView* View = nullptr;
    std::unique_ptr<TView> Owned;

    static MadeView OwnedByPool(std::unique_ptr<TView> view) {
        MadeView made;
        made.View = view.get();
        made.Owned = std::move(view);
        return made;
    }
    static MadeView OwnedElsewhere(TView& view) {
        MadeView made;
        made.View = &view;
        return made;
    }
};

template <class TView>
struct PoolHooks {
    std::function<void(TView&)> BeforeSpawn;  // before the view's own Spawn
    std::function<void(TView&)> AfterDespawn; // after the view's own Despawn
};

namespace detail {
void WarnPool(const std::type_info& view, std::string_view problem);
[[noreturn]] void ThrowPool(const std::type_info& view, std::string_view problem);
} // namespace detail

// Hands out idle views first and makes a new one only when none is idle; no limit, no prefill.
// Despawning a view that is idle, or that this pool never made, is ignored with a warning, so a
// view given back twice can never be handed to two users. Spawn and Despawn may be called from
// inside a view's own Spawn or Despawn.
template <class TView, bool CallsViewDespawn, class... Args>
class BasicMemoryPool {
public:
    using Maker = std::function<MadeView<TView>(Container&)>;
    using Hooks = PoolHooks<TView>;

    BasicMemoryPool(Container& container, Maker make, Hooks hooks = {})
        : _container(container)
        , _make(std::move(make))
        , _hooks(std::move(hooks)) {}
    virtual ~BasicMemoryPool() = default;
    BasicMemoryPool(const BasicMemoryPool&) = delete;
    BasicMemoryPool& operator=(const BasicMemoryPool&) = delete;

    TView& Spawn(Args... args) {
        const std::uint32_t index = _idle.empty() ? MakeView() : PopIdle();
        Slot& slot = _slots[index];
        slot.Active = true;
        slot.SpawnedAt = _spawnCount++;
        ++_numActive;
        TView& view = *slot.View;
        try {
            if (_hooks.BeforeSpawn) {
                _hooks.BeforeSpawn(view);
            }
            view.Spawn(std::forward<Args>(args)...);
        } catch (...) {
            // A view whose Spawn failed goes back idle rather than being lost as active.
            if (_slots[index].Active) {
                Deactivate(index);
                _idle.push_back(index);
            }
            throw;
        }
        return view;
    }

    void Despawn(TView& view) {
        auto found = _index.find(&view);
        if (found == _index.end()) {
            detail::WarnPool(typeid(TView), "despawn of a view this pool did not make is ignored");
            return;
        }
        const std::uint32_t index = found->second;
        if (!_slots[index].Active) {
            detail::WarnPool(typeid(TView), "despawn of a view that is already idle is ignored");
            return;
        }
        // Idle before the view's own Despawn runs, so a second Despawn from inside it is ignored;
        // back on the idle list only after, so a Spawn from inside it cannot get this view.
        Deactivate(index);
        struct BackToIdle {
            BasicMemoryPool& Pool;
            std::uint32_t Index;
            ~BackToIdle() { Pool._idle.push_back(Index); }
        } backToIdle{*this, index};
        if constexpr (CallsViewDespawn) {
            view.Despawn();
        }
        if (_hooks.AfterDespawn) {
            _hooks.AfterDespawn(view);
        }
    }

    // Despawns every view that was active when the call began, oldest slot first.
    void DespawnAll() {
        const std::uint64_t spawnedBefore = _spawnCount;
        for (std::size_t i = 0; i < _slots.size(); ++i) {
            if (_slots[i].Active && _slots[i].SpawnedAt < spawnedBefore) {
                Despawn(*_slots[i].View);
            }
        }
    }

    // Visits the active views; the callback may spawn and despawn.
    template <class F>
    void ForEachActive(F&& visit) {
        const std::size_t count = _slots.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (_slots[i].Active) {
                visit(*_slots[i].View);
            }
        }
    }

    bool IsActive(const TView& view) const {
        auto found = _index.find(&view);
        return found != _index.end() && _slots[found->second].Active;
    }

    std::size_t NumActive() const { return _numActive; }
    std::size_t NumInactive() const { return _slots.size() - _numActive; }
    std::size_t NumTotal() const { return _slots.size(); }

private:
    struct Slot {
        TView* View = nullptr;
        std::unique_ptr<TView> Owned;
        std::uint64_t SpawnedAt = 0;
        bool Active = false;
    };

    std::uint32_t MakeView() {
        MadeView<TView> made = _make(_container);
        if (!made.View) {
            detail::ThrowPool(typeid(TView), "the maker returned no view");
        }
        if (_index.count(made.View) != 0) {
            // Handing it out would give one view to two users.
            made.Owned.release();
            detail::ThrowPool(typeid(TView), "the maker returned a view the pool already holds");
        }
        const auto index = static_cast<std::uint32_t>(_slots.size());
        _index.emplace(made.View, index);
        _slots.push_back({made.View, std::move(made.Owned), 0, false});
        // Every view may be idle at once; reserving here keeps a warm Despawn from allocating.
        _idle.reserve(_slots.size());
        return index;
    }

    std::uint32_t PopIdle() {
        const std::uint32_t index = _idle.back();
        _idle.pop_back();
        return index;
    }

    void Deactivate(std::uint32_t index) {
        _slots[index].Active = false;
        --_numActive;
    }

    Container& _container;
    Maker _make;
    Hooks _hooks;
    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _idle;
    std::unordered_map<const TView*, std::uint32_t> _index;
    std::size_t _numActive = 0;
    std::uint64_t _spawnCount = 0;
};

// Calls the view's `Spawn(args...)` on spawn and its `Despawn()` on despawn.
template <class TView, class... Args>
class MemoryPool : public BasicMemoryPool<TView, true, Args...> {
public:
    using BasicMemoryPool<TView, true, Args...>::BasicMemoryPool;
};

// For views with nothing to undo: despawning only makes the view idle.
template <class TView, class... Args>
class MemoryPoolWithoutDespawn : public BasicMemoryPool<TView, false, Args...> {
public:
    using BasicMemoryPool<TView, false, Args...>::BasicMemoryPool;
};

// Plain views built by the container with their declared dependencies, owned by the pool.
template <class TView>
std::function<MadeView<TView>(Container&)> MakeNewView() {
    return [](Container& container) { return MadeView<TView>::OwnedByPool(container.Instantiate<TView>()); };
}

} // namespace engine::di

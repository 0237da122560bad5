#pragma once

#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveCollection.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace App::Managers {

// The views a manager took from one pool, kept so they all go back when the stage is left.
template <class TPool, class TView>
class SpawnedViews {
public:
    explicit SpawnedViews(TPool& pool, std::size_t expected = 8)
        : _pool(pool) {
        _views.reserve(expected);
    }
    SpawnedViews(const SpawnedViews&) = delete;
    SpawnedViews& operator=(const SpawnedViews&) = delete;

    template <class... Args>
    TView& Spawn(Args&&... args) {
        TView& view = _pool.Spawn(std::forward<Args>(args)...);
        _views.push_back(&view);
        return view;
    }

    // One view for every item the collection holds now, in its order, then one for each item added
    // later. Items are only ever added during a stage, so removals are not followed.
    template <class T>
    void SpawnForEach(const engine::rx::ReactiveCollection<T>& items,
                      engine::rx::CompositeDisposable& subscriptions) {
        // By index: an item added while a view spawns is met by this walk, not yet by the watch.
        for (int i = 0; i < items.Count(); ++i) {
            SpawnFor(items[i]);
        }
        subscriptions.Add(
            items.ObserveAdd().Subscribe([this](const auto& added) { this->SpawnFor(added.Value); }));
    }

    // Newest first; each view is forgotten before it goes back.
    void ReturnAll() {
        while (!_views.empty()) {
            TView* view = _views.back();
            _views.pop_back();
            _pool.Despawn(*view);
        }
    }

    const std::vector<TView*>& Views() const { return _views; }

private:
    template <class T>
    void SpawnFor(const T& item) {
        if (item != nullptr) {
            Spawn(item);
        }
    }

    TPool& _pool;
    std::vector<TView*> _views;
};

} // namespace App::Managers

#pragma once

#include "engine/rx/CollectionEvents.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Unit.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine::rx {

// An ordered list that reports its changes. Streams: add, remove, replace, move, reset (Clear) and
// count changes (the new count, only when it changes; nothing on subscribe).
// Each change notifies synchronously: first its own stream, then the count. A subscriber may change the
// collection again inside a notification; the nested change is reported at once (nested), and the
// outer change's remaining notifications still follow. The collection may even be destroyed by a
// subscriber. Elements are not watched: mutating what a shared pointer element points to is silent.
// A bad index is a programming error and throws std::out_of_range.
template <class T>
class ReactiveCollection {
public:
    ReactiveCollection() = default;
    explicit ReactiveCollection(std::vector<T> items)
        : _items(std::move(items)) {}
    ~ReactiveCollection() { *_alive = false; }
    ReactiveCollection(const ReactiveCollection&) = delete;
    ReactiveCollection& operator=(const ReactiveCollection&) = delete;

    int Count() const { return static_cast<int>(_items.size()); }
    bool Empty() const { return _items.empty(); }
    const T& operator[](int index) const { return _items[static_cast<std::size_t>(index)]; }
    const T& At(int index) const {
        Check(index, Count());
        return _items[static_cast<std::size_t>(index)];
    }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }
    // For a snapshot copy when the loop body may change the collection.
    const std::vector<T>& Items() const { return _items; }

    int IndexOf(const T& item) const {
        const auto found = std::find(_items.begin(), _items.end(), item);
        return found == _items.end() ? -1 : static_cast<int>(found - _items.begin());
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    void Reserve(int capacity) { _items.reserve(static_cast<std::size_t>(capacity)); }

    void Add(T item) { InsertAt(Count(), std::move(item)); }

    void Insert(int index, T item) {
        Check(index, Count() + 1);
        InsertAt(index, std::move(item));
    }

    // Removes the first equal element; false when there is none.
    bool Remove(const T& item) {
        const int index = IndexOf(item);
        if (index < 0)
            return false;
        RemoveAt(index);
        return true;
    }

    void RemoveAt(int index) {
        Check(index, Count());
        auto alive = _alive;
        CollectionRemoveEvent<T> event{index, std::move(_items[static_cast<std::size_t>(index)])};
        _items.erase(_items.begin() + index);
        _remove.OnNext(event);
        if (*alive)
            _countChanged.OnNext(Count());
    }

    // Sets the element at `index` (always reported, even when equal).
    void Replace(int index, T item) {
        Check(index, Count());
        T& slot = _items[static_cast<std::size_t>(index)];
        CollectionReplaceEvent<T> event{index, std::move(slot), item};
        slot = std::move(item);
        _replace.OnNext(event);
    }

    void Move(int oldIndex, int newIndex) {
        Check(oldIndex, Count());
        Check(newIndex, Count());
        if (oldIndex == newIndex)
            return;
        const auto from = _items.begin() + oldIndex;
        const auto to = _items.begin() + newIndex;
        if (oldIndex < newIndex)
            std::rotate(from, from + 1, to + 1);
        else
            std::rotate(to, from, from + 1);
        _move.OnNext(CollectionMoveEvent<T>{oldIndex, newIndex, _items[static_cast<std::size_t>(newIndex)]});
    }

    // Empties the collection with one reset (no remove per element), then the count if it changed.
    void Clear() {
        const bool hadItems = !_items.empty();
        auto alive = _alive;
        _items.clear();
        _reset.OnNext(Unit{});
        if (*alive && hadItems)
            _countChanged.OnNext(0);
    }

    const IObservable<CollectionAddEvent<T>>& ObserveAdd() const { return _add; }
    const IObservable<CollectionRemoveEvent<T>>& ObserveRemove() const { return _remove; }
    const IObservable<CollectionReplaceEvent<T>>& ObserveReplace() const { return _replace; }
    const IObservable<CollectionMoveEvent<T>>& ObserveMove() const { return _move; }
    const IObservable<Unit>& ObserveReset() const { return _reset; }
    const IObservable<int>& ObserveCountChanged() const { return _countChanged; }

private:
    static void Check(int index, int limit) {
        if (index < 0 || index >= limit)
            throw std::out_of_range("ReactiveCollection index " + std::to_string(index) + " out of range");
    }

    void InsertAt(int index, T item) {
        auto alive = _alive; // a subscriber may destroy us
        _items.insert(_items.begin() + index, std::move(item));
        _add.OnNext(CollectionAddEvent<T>{index, _items[static_cast<std::size_t>(index)]});
        if (*alive)
            _countChanged.OnNext(Count());
    }

    std::vector<T> _items;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    Subject<CollectionAddEvent<T>> _add;
    Subject<CollectionRemoveEvent<T>> _remove;
    Subject<CollectionReplaceEvent<T>> _replace;
    Subject<CollectionMoveEvent<T>> _move;
    Subject<Unit> _reset;
    Subject<int> _countChanged;
};

} // namespace engine::rx

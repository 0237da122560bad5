#pragma once

#include "engine/rx/CollectionEvents.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Unit.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::rx {

template <class K, class V>
struct DictionaryEntry {
    K Key;
    V Value;
};

// A key-value map that keeps insertion order (iteration and index access follow it) and reports its
// changes: add, remove, replace, reset (Clear) and count changes (only when the count changes).
// Notifications follow the rules of ReactiveCollection: synchronous, nested on re-entrant change.
// Removing an entry shifts the ones after it, like a list.
template <class K, class V, class Hash = std::hash<K>>
class ReactiveDictionary {
public:
    using Entry = DictionaryEntry<K, V>;

    ReactiveDictionary() = default;
    ~ReactiveDictionary() { *_alive = false; }
    ReactiveDictionary(const ReactiveDictionary&) = delete;
    ReactiveDictionary& operator=(const ReactiveDictionary&) = delete;

    int Count() const { return static_cast<int>(_entries.size()); }
    bool Empty() const { return _entries.empty(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    const std::vector<Entry>& Entries() const { return _entries; }

    // The entry at an insertion-order position; throws std::out_of_range when there is none.
    const Entry& EntryAt(int index) const {
        if (index < 0 || index >= Count())
            throw std::out_of_range("ReactiveDictionary index " + std::to_string(index) + " out of range");
        return _entries[static_cast<std::size_t>(index)];
    }

    bool ContainsKey(const K& key) const { return _index.find(key) != _index.end(); }

    // Null when the key is absent.
    const V* Find(const K& key) const {
        const auto found = _index.find(key);
        return found == _index.end() ? nullptr : &_entries[found->second].Value;
    }

    bool TryGetValue(const K& key, V& value) const {
        const V* found = Find(key);
        if (found == nullptr)
            return false;
        value = *found;
        return true;
    }

    // Throws std::out_of_range when the key is absent.
    const V& At(const K& key) const {
        const V* found = Find(key);
        if (found == nullptr)
            throw std::out_of_range("ReactiveDictionary has no such key");
        return *found;
    }

    // Refuses (false, nothing changes) when the key is already there.
    bool Add(K key, V value) {
        if (ContainsKey(key))
            return false;
        auto alive = _alive;
        _index.emplace(key, _entries.size());
        _entries.push_back(Entry{key, value});
        _add.OnNext(DictionaryAddEvent<K, V>{std::move(key), std::move(value)});
        if (*alive)
            _countChanged.OnNext(Count());
        return true;
    }

    // Adds, or replaces the value of an existing key (reported as a replace, even when equal).
    void Set(const K& key, V value) {
        const auto found = _index.find(key);
        if (found == _index.end()) {
            Add(key, std::move(value));
            return;
        }
        V& slot = _entries[found->second].Value;
        DictionaryReplaceEvent<K, V> event{key, std::move(slot), value};
        slot = std::move(value);
        _replace.OnNext(event);
    }

    // False when the key is absent.
    bool Remove(const K& key) {
        const auto found = _index.find(key);
        if (found == _index.end())
            return false;
        const std::size_t position = found->second;
        _index.erase(found);
        auto alive = _alive;
        DictionaryRemoveEvent<K, V> event{std::move(_entries[position].Key),
                                          std::move(_entries[position].Value)};
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(position));
        for (auto& [entryKey, entryPosition] : _index) {
            if (entryPosition > position)
                --entryPosition;
        }
        _remove.OnNext(event);
        if (*alive)
            _countChanged.OnNext(Count());
        return true;
    }

    void Clear() {
        const bool hadEntries = !_entries.empty();
        auto alive = _alive;
        _entries.clear();
        _index.clear();
        _reset.OnNext(Unit{});
        if (*alive && hadEntries)
            _countChanged.OnNext(0);
    }

    const IObservable<DictionaryAddEvent<K, V>>& ObserveAdd() const { return _add; }
    const IObservable<DictionaryRemoveEvent<K, V>>& ObserveRemove() const { return _remove; }
    const IObservable<DictionaryReplaceEvent<K, V>>& ObserveReplace() const { return _replace; }
    const IObservable<Unit>& ObserveReset() const { return _reset; }
    const IObservable<int>& ObserveCountChanged() const { return _countChanged; }

private:
    std::vector<Entry> _entries;
    std::unordered_map<K, std::size_t, Hash> _index;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    Subject<DictionaryAddEvent<K, V>> _add;
    Subject<DictionaryRemoveEvent<K, V>> _remove;
    Subject<DictionaryReplaceEvent<K, V>> _replace;
    Subject<Unit> _reset;
    Subject<int> _countChanged;
};

} // namespace engine::rx

#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

namespace engine::app {

// Names one registration. The top byte says which list it belongs to, so an owner of several lists can
// route a removal without asking the caller which list it came from.
struct CallbackHandle {
    std::uint64_t Id = 0;

    bool Valid() const { return Id != 0; }
    std::uint8_t Tag() const { return static_cast<std::uint8_t>(Id >> 56); }
    bool operator==(const CallbackHandle&) const = default;
};

// An ordered list of callbacks, safe to change while it runs: a callback removed during a run is not
// called afterwards, and one added during a run (or while deferred) waits for the next run. Ids grow
// monotonically, so the live entries stay sorted by id and removal is a binary search. With capacity
// reserved, adding, removing and running allocate nothing.
//
// A callback can be suspended and resumed without leaving the list: it keeps its place in the order,
// and a suspended one costs a run only a flag test.
template <typename... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;

    explicit CallbackList(std::uint8_t tag = 0)
        : _tag(tag) {}
    CallbackList(const CallbackList&) = delete;
    CallbackList& operator=(const CallbackList&) = delete;

    std::uint8_t Tag() const { return _tag; }

    void Reserve(std::size_t count) {
        _entries.reserve(count);
        _pending.reserve(count);
    }

    CallbackHandle Add(Callback callback) {
        const CallbackHandle handle{(static_cast<std::uint64_t>(_tag) << 56) | ++_lastId};
        auto& target = _deferDepth > 0 ? _pending : _entries;
        target.push_back({handle.Id, std::move(callback), true, false});
        return handle;
    }

    // Returns false when the handle is not (or no longer) in this list.
    bool Remove(CallbackHandle handle) {
        for (auto* list : {&_entries, &_pending}) {
            auto it = std::lower_bound(list->begin(), list->end(), handle.Id,
                                       [](const Entry& entry, std::uint64_t id) { return entry.Id < id; });
            if (it != list->end() && it->Id == handle.Id && it->Alive) {
                it->Alive = false;
                _dirty = true;
                Settle();
                return true;
            }
        }
        return false;
    }

    // Returns false when the handle is not (or no longer) in this list. A callback resumed during a
    // run is called in that run when its turn has not come yet.
    bool SetSuspended(CallbackHandle handle, bool suspended) {
        for (auto* list : {&_entries, &_pending}) {
            auto it = std::lower_bound(list->begin(), list->end(), handle.Id,
                                       [](const Entry& entry, std::uint64_t id) { return entry.Id < id; });
            if (it != list->end() && it->Id == handle.Id && it->Alive) {
                it->Suspended = suspended;
                return true;
            }
        }
        return false;
    }

    // The callbacks a run calls: registered and not suspended.
    std::size_t Count() const {
        std::size_t count = 0;
        for (const auto* list : {&_entries, &_pending}) {
            count += static_cast<std::size_t>(
                std::count_if(list->begin(), list->end(), [](const Entry& entry) { return entry.Alive && !entry.Suspended; }));
        }
        return count;
    }

    void Invoke(Args... args) {
        DeferScope scope(*this);
        const std::size_t count = _entries.size(); // cannot grow or shrink while deferred
        for (std::size_t i = 0; i < count; ++i) {
            if (_entries[i].Alive && !_entries[i].Suspended) {
                _entries[i].Fn(args...);
            }
        }
    }

    // Like Invoke, but a throwing callback does not stop the others: onError gets its exception.
    template <typename OnError>
    void InvokeGuarded(OnError&& onError, Args... args) {
        DeferScope scope(*this);
        const std::size_t count = _entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (_entries[i].Alive && !_entries[i].Suspended) {
                try {
                    _entries[i].Fn(args...);
                } catch (...) {
                    onError(std::current_exception());
                }
            }
        }
    }

    // Between these, additions wait and removals only mark: the fixed-step clock holds its lists for a
    // whole step so that an entry added in one phase does not run in a later phase of the same step.
    void BeginDefer() { ++_deferDepth; }
    void EndDefer() {
        --_deferDepth;
        Settle();
    }

private:
    struct Entry {
        std::uint64_t Id;
        Callback Fn;
        bool Alive;
        bool Suspended;
    };

    struct DeferScope {
        explicit DeferScope(CallbackList& list)
            : List(list) {
            List.BeginDefer();
        }
        ~DeferScope() { List.EndDefer(); }
        DeferScope(const DeferScope&) = delete;
        DeferScope& operator=(const DeferScope&) = delete;
        CallbackList& List;
    };

    void Settle() {
        if (_deferDepth > 0) {
            return;
        }
        if (_dirty) {
            std::erase_if(_entries, [](const Entry& entry) { return !entry.Alive; });
            std::erase_if(_pending, [](const Entry& entry) { return !entry.Alive; });
            _dirty = false;
        }
        if (!_pending.empty()) {
            _entries.insert(_entries.end(), std::make_move_iterator(_pending.begin()),
                            std::make_move_iterator(_pending.end()));
            _pending.clear();
        }
    }

    std::vector<Entry> _entries;
    std::vector<Entry> _pending;
    std::uint64_t _lastId = 0;
    int _deferDepth = 0;
    bool _dirty = false;
    std::uint8_t _tag;
};

} // namespace engine::app

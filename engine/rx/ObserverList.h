#pragma once

#include "engine/rx/Subscription.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine::rx::detail {

// The subscriber list behind every source. Rules:
// - delivery is synchronous, in subscription order;
// - a round reaches only the subscribers present when it starts;
// - removing during a round only marks the slot; dead slots are dropped after the outermost round,
//   so a callback is never destroyed while it runs; outside a round the callback is released at once;
// - the owner holds the list through a shared_ptr and keeps a copy while notifying, so the owner may
//   die inside a callback; Close() then ends the round.
template <class T>
class ObserverList : public ObserverListBase {
public:
    using NextFn = std::function<void(const T&)>;
    using CompletedFn = std::function<void()>;

    ~ObserverList() override = default;

    std::uint64_t Add(NextFn onNext, CompletedFn onCompleted) {
        const auto id = _nextId++;
        _slots.push_back(std::make_unique<Slot>(Slot{id, std::move(onNext), std::move(onCompleted), true}));
        return id;
    }

    void Remove(std::uint64_t id) noexcept override {
        const std::size_t i = Find(id);
        if (i != NotFound && _slots[i]->Alive) {
            _slots[i]->Alive = false;
            if (_depth > 0) {
                _dirty = true;
            } else {
                // Unlink before destroying: the callback's captures may dispose other subscriptions here.
                auto dead = std::move(_slots[i]);
                if (i == _head) {
                    // The oldest subscriber: its emptied slot is dropped later with others, so a list
                    // emptied oldest first takes linear time.
                    ++_head;
                    if (_head * 2 > _slots.size())
                        DropHead();
                } else {
                    _slots.erase(_slots.begin() + static_cast<std::ptrdiff_t>(i));
                }
                dead.reset();
            }
        }
    }

    // latestOnly: the round stops when a nested round began inside it; used by value holders, whose
    // nested round has already told everyone the newer value.
    void Notify(const T& value, bool latestOnly) {
        if (_completed || _closed)
            return;
        const auto round = ++_round;
        const std::size_t count = _slots.size();
        RoundGuard guard(*this);
        for (std::size_t i = _head; i < count; ++i) {
            Slot& slot = *_slots[i];
            if (slot.Alive && slot.OnNext)
                slot.OnNext(value);
            if (_closed || _completed || (latestOnly && _round != round))
                break;
        }
    }

    // Gives `value` to one subscriber only (a value holder's delivery at subscribe).
    void NotifyOne(std::uint64_t id, const T& value) {
        RoundGuard guard(*this);
        const std::size_t i = Find(id);
        if (i == NotFound)
            return;
        Slot& slot = *_slots[i];
        if (slot.Alive && slot.OnNext)
            slot.OnNext(value);
    }

    // Ends the stream: completion once to every subscriber, nothing after.
    void Complete() {
        if (_completed || _closed)
            return;
        _completed = true;
        const std::size_t count = _slots.size();
        RoundGuard guard(*this);
        for (std::size_t i = _head; i < count && !_closed; ++i) {
            Slot& slot = *_slots[i];
            if (!slot.Alive)
                continue;
            slot.Alive = false;
            _dirty = true;
            if (slot.OnCompleted)
                slot.OnCompleted();
        }
    }

    // The owner is gone: stop any round and release every callback (now, or after the round).
    void Close() noexcept {
        _closed = true;
        for (std::size_t i = _head; i < _slots.size(); ++i)
            _slots[i]->Alive = false;
        _dirty = true;
        if (_depth == 0)
            Compact();
    }

    bool IsCompleted() const { return _completed; }
    bool IsClosed() const { return _closed; }
    bool HasObservers() const {
        for (std::size_t i = _head; i < _slots.size(); ++i) {
            if (_slots[i]->Alive)
                return true;
        }
        return false;
    }

private:
    struct Slot {
        std::uint64_t Id;
        NextFn OnNext;
        CompletedFn OnCompleted;
        bool Alive;
    };

    struct RoundGuard {
        explicit RoundGuard(ObserverList& list)
            : List(list) {
            ++List._depth;
        }
        ~RoundGuard() {
            if (--List._depth == 0 && List._dirty)
                List.Compact();
        }
        RoundGuard(const RoundGuard&) = delete;
        RoundGuard& operator=(const RoundGuard&) = delete;
        ObserverList& List;
    };

    static constexpr std::size_t NotFound = static_cast<std::size_t>(-1);

    // The slot of `id`. Slots are added with rising ids and keep their order, so a binary search finds
    // it and subscribing many times (each subscriber told the current value at once) stays linear.
    // Only while Compact moves dead slots back is the order broken; a scan serves then.
    std::size_t Find(std::uint64_t id) const noexcept {
        if (_compacting) {
            for (std::size_t i = _slots.size(); i-- > _head;) {
                if (_slots[i]->Id == id)
                    return i;
            }
            return NotFound;
        }
        const auto it = std::lower_bound(
            _slots.begin() + static_cast<std::ptrdiff_t>(_head), _slots.end(), id,
            [](const std::unique_ptr<Slot>& slot, std::uint64_t wanted) { return slot->Id < wanted; });
        return it != _slots.end() && (*it)->Id == id ? static_cast<std::size_t>(it - _slots.begin()) : NotFound;
    }

    // Drops the emptied slots before the head (the oldest subscribers, already released).
    void DropHead() noexcept {
        _slots.erase(_slots.begin(), _slots.begin() + static_cast<std::ptrdiff_t>(_head));
        _head = 0;
    }

    void Compact() noexcept {
        DropHead();
        // Destroying a callback may re-enter Remove or Add; the raised depth makes those only mark.
        ++_depth;
        const bool outer = !_compacting;
        _compacting = true;
        while (_dirty) {
            _dirty = false;
            std::size_t kept = 0;
            for (std::size_t i = 0; i < _slots.size(); ++i) {
                if (_slots[i]->Alive) {
                    if (kept != i)
                        std::swap(_slots[kept], _slots[i]);
                    ++kept;
                }
            }
            while (_slots.size() > kept) {
                if (_slots.back()->Alive) {
                    _dirty = true; // added while we were dropping; sort again
                    break;
                }
                auto dead = std::move(_slots.back());
                _slots.pop_back();
                dead.reset();
            }
        }
        if (outer)
            _compacting = false;
        --_depth;
    }

    std::vector<std::unique_ptr<Slot>> _slots;
    // Slots before this one are emptied (their subscribers ended, oldest first) and wait to be dropped.
    std::size_t _head = 0;
    std::uint64_t _nextId = 1;
    std::uint64_t _round = 0;
    int _depth = 0;
    bool _dirty = false;
    bool _compacting = false;
    bool _completed = false;
    bool _closed = false;
};

} // namespace engine::rx::detail

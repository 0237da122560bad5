/*
 * Stores handlers in a list in registration order and finds them through a separate hash table of
 * slots, each holding a type's tag address and an index into that list. Add fills both, and Send
 * calls Find, then Resolve if the handler has not been made yet. Slots hold indices because growth
 * of the list moves its entries. Nothing is ever removed, so a probe can stop at the first empty
 * slot.
 */
#include "engine/mediator/Mediator.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace engine::mediator {

namespace {

// Spreads the tag address over the table; the low bits of an address are mostly alignment.
std::size_t Bucket(const void* tag, std::size_t mask) {
    auto h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(tag));
    // The mask keeps only low bits, so the shifts fold the high bits down into them.
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return static_cast<std::size_t>(h) & mask;
}

} // namespace

void Mediator::Add(const void* tag, std::string_view commandName, std::string_view handlerName, void* handler,
                   std::function<void*()> resolve, std::shared_ptr<void> owned) {
    if (handlerName.empty()) {
        throw MediatorError("a handler for command \"" + std::string(commandName) + "\" needs a name");
    }
    // Checked before anything is changed, so a refused registration leaves the list and table as
    // they were.
    if (const std::size_t existing = Find(tag); existing != NotFound) {
        throw DuplicateHandlerError("command \"" + std::string(commandName) +
                                    "\" already has the handler \"" + _entries[existing].HandlerName +
                                    "\"; cannot register \"" + std::string(handlerName) + "\"");
    }
    _entries.push_back(
        Entry{tag, commandName, std::string(handlerName), handler, std::move(resolve), std::move(owned)});
    // Keep the table at most half full so probes stay short.
    if (_entries.size() * 2 > _slots.size()) {
        // The new entry is already in the list, so the rebuild places it too.
        Rebuild(std::max<std::size_t>(16, std::bit_ceil(_entries.size() * 4)));
    } else {
        const std::size_t mask = _slots.size() - 1;
        std::size_t i = Bucket(tag, mask);
        while (_slots[i].Tag != nullptr) {
            i = (i + 1) & mask;
        }
        _slots[i] = Slot{tag, static_cast<std::uint32_t>(_entries.size() - 1)};
    }
}

std::size_t Mediator::Find(const void* tag) const {
    if (_slots.empty()) {
        return NotFound;
    }
    const std::size_t mask = _slots.size() - 1;
    // Ends even for an unknown tag, because a table at most half full has an empty slot to reach.
    for (std::size_t i = Bucket(tag, mask);; i = (i + 1) & mask) {
        const Slot& slot = _slots[i];
        if (slot.Tag == tag) {
            return slot.Entry;
        }
        if (slot.Tag == nullptr) {
            return NotFound;
        }
    }
}

void* Mediator::Resolve(std::size_t index) {
    // The resolver may build collaborators that register further handlers, which can move the entries,
    // so it is taken out of its entry while it runs and the entry is found again by index afterwards.
    if (!_entries[index].Resolve) {
        throw MediatorError("the handler \"" + _entries[index].HandlerName +
                            "\" was sent its own command while it was being created");
    }
    std::function<void*()> resolve = std::move(_entries[index].Resolve);
    void* handler = nullptr;
    try {
        handler = resolve();
    } catch (...) {
        // Put back so that a later send can try again.
        _entries[index].Resolve = std::move(resolve);
        throw;
    }
    if (handler == nullptr) {
        _entries[index].Resolve = std::move(resolve);
        throw MediatorError("the resolver of \"" + _entries[index].HandlerName + "\" gave no handler");
    }
    // Later sends find this pointer and skip the resolver.
    _entries[index].Handler = handler;
    return handler;
}

void Mediator::Rebuild(std::size_t capacity) {
    _slots.assign(capacity, Slot{});
    const std::size_t mask = capacity - 1;
    // Tags in the list are unique, so each only needs the next free slot, without a comparison.
    for (std::size_t e = 0; e < _entries.size(); ++e) {
        std::size_t i = Bucket(_entries[e].Tag, mask);
        while (_slots[i].Tag != nullptr) {
            i = (i + 1) & mask;
        }
        _slots[i] = Slot{_entries[e].Tag, static_cast<std::uint32_t>(e)};
    }
}

void Mediator::ThrowNotFound(std::string_view commandName) {
    throw HandlerNotFoundError("no handler registered for command \"" + std::string(commandName) + "\"");
}

} // namespace engine::mediator

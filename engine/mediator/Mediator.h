#pragma once

#include "engine/mediator/IRequestHandler.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine::mediator {

namespace detail {
// One object per type; its address is the type's key. Internal-linkage types in different files get
// different addresses even when their names are the same, so the key never confuses two types.
template <class T>
inline constexpr char TypeTag = 0;

template <class T>
constexpr auto RawTypeName() {
    return std::string_view(__PRETTY_FUNCTION__);
}

// The readable, namespace-qualified name of T ("App::Player::Commands::SelectAreaCommand").
template <class T>
constexpr std::string_view TypeName() {
    const std::string_view raw = RawTypeName<T>();
    const std::size_t start = raw.find("T = ") + 4;
    const std::size_t end = raw.rfind(']');
    return raw.substr(start, end - start);
}
} // namespace detail

class MediatorError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A command was sent that nobody handles.
class HandlerNotFoundError final : public MediatorError {
public:
    using MediatorError::MediatorError;
};

// A second handler was registered for one command type.
class DuplicateHandlerError final : public MediatorError {
public:
    using MediatorError::MediatorError;
};

// Delivers each command to the single handler registered for its type and hands back the reply at once.
// Sends may nest to any depth, including the same command type from inside its own handler. A send looks
// its handler up in a small open-addressing table keyed by the command type and allocates nothing.
class Mediator {
public:
    template <class TCommand>
    using Resolver = std::function<IRequestHandler<TCommand>&()>;

    Mediator() = default;
    Mediator(const Mediator&) = delete;
    Mediator& operator=(const Mediator&) = delete;

    // The handler is borrowed: its owner keeps it alive as long as this mediator may send to it.
    template <class TCommand>
    void Register(IRequestHandler<TCommand>& handler, std::string_view handlerName) {
        Add(&detail::TypeTag<TCommand>, detail::TypeName<TCommand>(), handlerName, &handler, {}, {});
    }

    // The mediator shares ownership of the handler.
    template <class TCommand>
    void Register(std::shared_ptr<IRequestHandler<TCommand>> handler, std::string_view handlerName) {
        if (!handler) {
            throw MediatorError("null handler \"" + std::string(handlerName) + "\" for command \"" +
                                std::string(detail::TypeName<TCommand>()) + "\"");
        }
        IRequestHandler<TCommand>* raw = handler.get();
        Add(&detail::TypeTag<TCommand>, detail::TypeName<TCommand>(), handlerName, raw, {},
            std::shared_ptr<void>(std::move(handler)));
    }

    // The handler is made on the first send of its command (handlers are created when first needed) and
    // then kept; the resolver's owner keeps the handler alive.
    template <class TCommand>
    void RegisterLazy(Resolver<TCommand> resolve, std::string_view handlerName) {
        if (!resolve) {
            throw MediatorError("empty resolver \"" + std::string(handlerName) + "\" for command \"" +
                                std::string(detail::TypeName<TCommand>()) + "\"");
        }
        Add(&detail::TypeTag<TCommand>, detail::TypeName<TCommand>(), handlerName, nullptr,
            [resolve = std::move(resolve)]() -> void* { return &resolve(); }, {});
    }

    template <class TCommand>
    ReplyType<TCommand> Send(const TCommand& command) {
        const std::size_t index = Find(&detail::TypeTag<TCommand>);
        if (index == NotFound) {
            ThrowNotFound(detail::TypeName<TCommand>());
        }
        void* handler = _entries[index].Handler;
        if (handler == nullptr) {
            handler = Resolve(index);
        }
        // The entry is not touched after this point, so the handler may register or send freely.
        return static_cast<IRequestHandler<TCommand>*>(handler)->Handle(command);
    }

    template <class TCommand>
    bool HasHandler() const {
        return Find(&detail::TypeTag<TCommand>) != NotFound;
    }

    // The namespace-qualified name the handler was registered with; empty when there is none.
    template <class TCommand>
    std::string_view HandlerName() const {
        const std::size_t index = Find(&detail::TypeTag<TCommand>);
        return index == NotFound ? std::string_view() : std::string_view(_entries[index].HandlerName);
    }

    // The readable name of a command type, as used in the mediator's error messages.
    template <class TCommand>
    static constexpr std::string_view CommandName() {
        return detail::TypeName<TCommand>();
    }

    std::size_t HandlerCount() const { return _entries.size(); }

private:
    static constexpr std::size_t NotFound = static_cast<std::size_t>(-1);

    struct Entry {
        const void* Tag = nullptr;
        std::string_view CommandName;
        std::string HandlerName;
        void* Handler = nullptr;
        std::function<void*()> Resolve;
        std::shared_ptr<void> Owned;
    };

    struct Slot {
        const void* Tag = nullptr;
        std::uint32_t Entry = 0;
    };

    void Add(const void* tag, std::string_view commandName, std::string_view handlerName, void* handler,
             std::function<void*()> resolve, std::shared_ptr<void> owned);
    std::size_t Find(const void* tag) const;
    void* Resolve(std::size_t index);
    void Rebuild(std::size_t capacity);
    [[noreturn]] static void ThrowNotFound(std::string_view commandName);

    std::vector<Entry> _entries;
    std::vector<Slot> _slots;
};

} // namespace engine::mediator

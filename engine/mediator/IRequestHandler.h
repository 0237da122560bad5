#pragma once

#include <type_traits>

namespace engine::mediator {

namespace detail {
template <class TCommand>
struct ReplyOf {
    using Type = void;
};
template <class TCommand>
requires requires {
    typename TCommand::Reply;
}
struct ReplyOf<TCommand> {
    using Type = typename TCommand::Reply;
};
} // namespace detail

// A command declares what its handler answers with `using Reply = ...;` (bool, a pointer where null means
// refused, or a value). A command without that declaration answers nothing.
template <class TCommand>
using ReplyType = typename detail::ReplyOf<TCommand>::Type;

// The one handler of a command type. Handle runs synchronously inside Mediator::Send.
template <class TCommand>
class IRequestHandler {
public:
    using Command = TCommand;
    using Reply = ReplyType<TCommand>;

    virtual ~IRequestHandler() = default;
    virtual Reply Handle(const TCommand& command) = 0;
};

} // namespace engine::mediator

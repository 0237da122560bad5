#pragma once

#include "engine/rx/Subject.h"

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine::rx {

// Broadcasts messages by their type to whoever receives that type. One instance per process, handed out
// by the composition root. Publishing is synchronous, in subscription order and may be re-entered
// (publishing from a receiver); a message type nobody receives costs one lookup.
class MessageBus {
public:
    MessageBus() = default;
    MessageBus(const MessageBus&) = delete;
    MessageBus& operator=(const MessageBus&) = delete;

    template <class T>
    void Publish(const T& message) {
        const auto found = _channels.find(std::type_index(typeid(T)));
        if (found == _channels.end())
            return;
        static_cast<Channel<T>&>(*found->second).Stream.OnNext(message);
    }

    // Messages of exactly type T (not of types derived from it).
    template <class T>
    const IObservable<T>& Receive() {
        auto& channel = _channels[std::type_index(typeid(T))];
        if (!channel)
            channel = std::make_unique<Channel<T>>();
        return static_cast<Channel<T>&>(*channel).Stream;
    }

private:
    struct ChannelBase {
        virtual ~ChannelBase() = default;
    };
    template <class T>
    struct Channel final : ChannelBase {
        Subject<T> Stream;
    };

    std::unordered_map<std::type_index, std::unique_ptr<ChannelBase>> _channels;
};

} // namespace engine::rx

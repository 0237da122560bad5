#pragma once

#include "engine/di/Container.h"

#include <functional>
#include <memory>
#include <utility>

namespace engine::di {

// Makes TOut from the call's arguments followed by TOut's declared dependencies, resolved from the
// context that holds the factory (so a factory bound in a sub-container injects its private bindings).
// Bind it as a single: `Bind<Customer::Factory>().AsSingle()`, with
//     using Factory = engine::di::Factory<Customer, EntityUpgrade&>;
template <class TOut, class... Args>
class Factory {
public:
    using Inject = engine::di::Inject<Container&>;
    using Method = std::function<std::unique_ptr<TOut>(Args...)>;

    explicit Factory(Container& container)
        : _container(&container) {}
    // Wraps a custom way of making TOut.
    explicit Factory(Method method)
        : _method(std::move(method)) {}
    virtual ~Factory() = default;

    std::unique_ptr<TOut> Create(Args... args) {
        if (_method) {
            return _method(std::forward<Args>(args)...);
        }
        return _container->template Instantiate<TOut>(std::forward<Args>(args)...);
    }

private:
    Container* _container = nullptr;
    Method _method;
};

} // namespace engine::di

#pragma once

#include "engine/rx/IDisposable.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine::rx {

class CompositeDisposable;

namespace detail {
// What a subscription points back to: the subscriber list of a source, shared so the list may die first.
class ObserverListBase {
public:
    virtual ~ObserverListBase() = default;
    virtual void Remove(std::uint64_t id) noexcept = 0;
};
} // namespace detail

// Owns one subscription (or any disposable) and ends it when disposed or destroyed.
// Safe to dispose twice, and after the source is gone.
class Subscription final : public IDisposable {
public:
    Subscription() = default;
    explicit Subscription(std::unique_ptr<IDisposable> disposable)
        : _disposable(std::move(disposable)) {}
    Subscription(std::weak_ptr<detail::ObserverListBase> list, std::uint64_t id)
        : _list(std::move(list))
        , _id(id) {}
    ~Subscription() override { Dispose(); }

    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;

    // Runs `onDispose` once, on the first Dispose.
    static Subscription Create(std::function<void()> onDispose);

    void Dispose() override;
    // True while there is something left to dispose.
    bool IsActive() const { return _id != 0 || _disposable != nullptr; }

    // Hands this subscription to `composite`, which then decides when it ends.
    void AddTo(CompositeDisposable& composite) &&;

private:
    std::weak_ptr<detail::ObserverListBase> _list;
    std::uint64_t _id = 0;
    std::unique_ptr<IDisposable> _disposable;
};

} // namespace engine::rx

#pragma once

#include "engine/rx/IDisposable.h"
#include "engine/rx/Subscription.h"

#include <vector>

namespace engine::rx {

// Holds the subscriptions of one owner and ends them together (when disposed, cleared or destroyed).
// Once disposed, anything added is disposed at once; Clear ends the current ones and stays usable.
class CompositeDisposable final : public IDisposable {
public:
    CompositeDisposable() = default;
    ~CompositeDisposable() override { Dispose(); }
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;

    void Add(Subscription subscription);
    void Dispose() override;
    void Clear();

    int Count() const { return static_cast<int>(_items.size()); }
    bool IsDisposed() const { return _disposed; }

private:
    void DisposeItems();

    std::vector<Subscription> _items;
    bool _disposed = false;
};

} // namespace engine::rx

#include "engine/rx/CompositeDisposable.h"

#include <utility>

namespace engine::rx {

void CompositeDisposable::Add(Subscription subscription) {
    if (_disposed) {
        subscription.Dispose();
        return;
    }
    _items.push_back(std::move(subscription));
}

void CompositeDisposable::Dispose() {
    _disposed = true;
    DisposeItems();
}

void CompositeDisposable::Clear() {
    DisposeItems();
}

void CompositeDisposable::DisposeItems() {
    // Taken out first: a subscription ending may add to or clear this composite again.
    auto items = std::move(_items);
    _items.clear();
    for (auto& item : items)
        item.Dispose();
}

} // namespace engine::rx

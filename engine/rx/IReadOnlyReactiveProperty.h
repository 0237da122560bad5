#pragma once

#include "engine/rx/IObservable.h"

namespace engine::rx {

// The view of a reactive property that states hand out: read the value, subscribe, never set.
template <class T>
class IReadOnlyReactiveProperty : public IObservable<T> {
public:
    virtual const T& Value() const = 0;
    // False only for a property made without a value that has never been set.
    virtual bool HasValue() const = 0;
};

} // namespace engine::rx

#pragma once

#include "engine/rx/ObserverList.h"

#include <utility>

namespace engine::rx::detail {

// The subscriber list together with the current value, so the value outlives its owner while a round
// that the owner's destruction interrupted finishes.
template <class T>
class ValueCell final : public ObserverList<T> {
public:
    template <class... Args>
    explicit ValueCell(bool hasValue, Args&&... args)
        : Value(std::forward<Args>(args)...)
        , HasValue(hasValue) {}

    T Value;
    bool HasValue;
};

} // namespace engine::rx::detail

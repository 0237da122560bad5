#pragma once

#include "game/model/places/ICustomerLine.h"

#include "engine/rx/ReactiveCollection.h"

#include <memory>
#include <type_traits>

namespace App {

// A live view of the lines an errand may choose from: a feature state's collection of cashiers or
// yard vehicles, read where it stands, so lines added or removed later are seen. It never owns the
// collection, which must outlive it (the states live as long as the stage).
class CustomerLineSet {
public:
    using Line = std::shared_ptr<AppData::Entities::ICustomerLine>;

    CustomerLineSet() = default;

    template <class T>
    requires std::is_base_of_v<AppData::Entities::ICustomerLine, T>
    explicit CustomerLineSet(const engine::rx::ReactiveCollection<std::shared_ptr<T>>& lines)
        : _lines(&lines)
        , _count([](const void* lines) {
            return static_cast<const engine::rx::ReactiveCollection<std::shared_ptr<T>>*>(lines)->Count();
        })
        , _at([](const void* lines, int index) -> Line {
            return (*static_cast<const engine::rx::ReactiveCollection<std::shared_ptr<T>>*>(lines))[index];
        }) {}

    // Whether it shows a collection at all (an unset set is empty).
    bool IsSet() const { return _lines != nullptr; }
    int Count() const { return _lines != nullptr ? _count(_lines) : 0; }
    bool Empty() const { return Count() == 0; }
    // 0 <= index < Count().
    Line At(int index) const { return _at(_lines, index); }
    Line operator[](int index) const { return At(index); }

private:
    const void* _lines = nullptr;
    int (*_count)(const void*) = nullptr;
    Line (*_at)(const void*, int) = nullptr;
};

} // namespace App

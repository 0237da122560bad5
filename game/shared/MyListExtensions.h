#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

namespace Quillaret::Common {

// Calls action(item, index) while index is below the list's count, read again before every call,
// so an action that shrinks the list ends the walk early. The item is passed as a copy, so an
// action that grows the list cannot leave it dangling.
template <typename T, typename Action>
void ForIndex(std::vector<T>& input, Action&& action) {
    for (std::size_t index = 0; index < input.size(); ++index) {
        T item = input[index];
        action(item, static_cast<int>(index));
    }
}

template <typename T, typename Func>
auto SelectIndex(const std::vector<T>& input, Func&& action) {
    using Result = std::decay_t<std::invoke_result_t<Func&, const T&, int>>;
    std::vector<Result> result;
    result.reserve(input.size());
    for (std::size_t index = 0; index < input.size(); ++index) {
        result.push_back(action(input[index], static_cast<int>(index)));
    }
    return result;
}

} // namespace Quillaret::Common

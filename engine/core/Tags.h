#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::core {

// The project's known tags, so content can be checked for misspelt ones. "Untagged" always exists.
class Tags {
public:
    Tags()
        : _names{"Untagged"} {}

    void Add(std::string tag) {
        if (!Contains(tag)) {
            _names.push_back(std::move(tag));
        }
    }
    bool Contains(std::string_view tag) const {
        for (const auto& name : _names) {
            if (name == tag) {
                return true;
            }
        }
        return false;
    }
    const std::vector<std::string>& All() const { return _names; }

private:
    std::vector<std::string> _names;
};

} // namespace engine::core

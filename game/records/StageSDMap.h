#pragma once

#include "game/records/StageSD.h"

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <utility>

namespace App::Save {

// The stage records by stage name, in the order they were added. References to a record stay valid
// while others are added, because a stage's facade and saver keep theirs for the whole stage.
class StageSDMap {
public:
    using Entry = std::pair<std::string, StageSD>;

    StageSD* Find(std::string_view name) {
        for (Entry& entry : _entries) {
            if (entry.first == name) {
                return &entry.second;
            }
        }
        return nullptr;
    }
    const StageSD* Find(std::string_view name) const { return const_cast<StageSDMap&>(*this).Find(name); }
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }

    // The record under `name`; a new stage record is appended when there is none.
    StageSD& GetOrAdd(std::string_view name) {
        if (StageSD* record = Find(name)) {
            return *record;
        }
        return _entries.emplace_back(std::string(name), StageSD{}).second;
    }
    // Stores `record` under `name`, replacing a record already there.
    StageSD& Set(std::string_view name, StageSD record) { return GetOrAdd(name) = std::move(record); }

    std::size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    bool operator==(const StageSDMap&) const = default;

private:
    std::deque<Entry> _entries;
};

} // namespace App::Save

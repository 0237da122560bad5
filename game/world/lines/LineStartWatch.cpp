#include "game/world/lines/LineStartWatch.h"

#include "game/world/lines/BaseCustomerLine.h"

#include <vector>

namespace App {

namespace {
// Desks and the vehicles in a full yard, with room to spare, so a stage's lines fit without growing.
constexpr std::size_t ExpectedLines = 64;
} // namespace

LineStartWatch::LineStartWatch() {
    _lines.reserve(ExpectedLines);
}

void LineStartWatch::Add(const BaseCustomerLine& line) {
    _lines.push_back(line.WatchToken());
}

void LineStartWatch::CheckAll() {
    bool anyGone = false;
    // By index: a listener of a moved line end may make a new line meanwhile.
    for (std::size_t i = 0; i < _lines.size(); ++i) {
        const auto line = _lines[i].lock();
        if (line == nullptr) {
            anyGone = true;
            continue;
        }
        (*line)->CheckLineStart();
    }
    if (anyGone) {
        std::erase_if(_lines, [](const auto& line) { return line.expired(); });
    }
}

} // namespace App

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
    const auto token = line.WatchToken();
    _lines.push_back({token, *token.lock(), 0});
}

void LineStartWatch::CheckAll() {
    bool anyGone = false;
    // By index: a listener of a moved line end may make a new line meanwhile.
    for (std::size_t i = 0; i < _lines.size(); ++i) {
        Watched& watched = _lines[i];
        if (watched.Token.expired()) {
            anyGone = true;
            continue;
        }
        const std::uint64_t version = watched.Line->LineStartVersion();
        if (version != watched.SeenVersion) {
            watched.SeenVersion = version;
            watched.Line->CheckLineStart();
        }
    }
    if (anyGone) {
        std::erase_if(_lines, [](const Watched& watched) { return watched.Token.expired(); });
    }
}

} // namespace App

/*
 * Chooses a waiting line for a customer, favouring short ones, and tracks the lines it joined.
 * GetLine only picks; EnterLine and ExitLine change the line and the joined list together, and
 * LineWorldPosition and LinePosition look the customer up by id. EndVisit goes through both the
 * joined and the available lines to take the customer out of those still holding it.
 */
#include "game/world/customers/CustomerLineAI.h"

#include "engine/random/IRandom.h"
#include "engine/text/Rounding.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace App {

int CustomerLineAI::EaseInIndex(int r, int n) {
    if (n <= 1) {
        return 0;
    }
    const float last = static_cast<float>(n - 1);
    const float f = static_cast<float>(r) / last;
    // A quarter cosine, flat at first, so low indexes come up more often. For n = 5, r = 0, 1, 2,
    // 3, 4 gives e of about 0, 0.30, 1.17, 2.47, 4 and so the indexes 0, 0, 1, 2, 4.
    const float e = -last * std::cos(f * (std::numbers::pi_v<float> / 2.0f)) + last;
    return std::clamp(engine::text::RoundToEven(static_cast<double>(e)), 0, n - 1);
}

CustomerLineAI::Line CustomerLineAI::GetLine() {
    const int n = _availableLines.Count();
    if (n == 0) {
        return nullptr;
    }
    // A stable insertion sort by length into the kept scratch list: few lines, no allocation.
    _sortedLines.clear();
    for (int i = 0; i < n; ++i) {
        Line line = _availableLines.At(i);
        const int length = line != nullptr ? line->CustomerLineLength() : 0;
        auto at = _sortedLines.end();
        while (at != _sortedLines.begin()) {
            const Line& before = *(at - 1);
            const int beforeLength = before != nullptr ? before->CustomerLineLength() : 0;
            // Stopping at equal lengths keeps their original order: lengths 3, 1, 3 become 1,
            // first 3, second 3. A null line counts as 0, so it sorts towards the front and can be
            // chosen.
            if (beforeLength <= length) {
                break;
            }
            --at;
        }
        _sortedLines.insert(at, std::move(line));
    }
    Line chosen;
    if (n == 1) {
        chosen = _sortedLines.front();
    } else {
        const int r = Random().Range(0, n);
        chosen = _sortedLines[static_cast<std::size_t>(EaseInIndex(r, n))];
    }
    // The scratch list must not keep lines alive between calls.
    _sortedLines.clear();
    return chosen;
}

glm::vec3 CustomerLineAI::LineWorldPosition(const Line& line) {
    if (line == nullptr) {
        return CustomerPosition();
    }
    if (const auto* slot = line->LinePositions().Find(CustomerId())) {
        return slot->WorldPosition;
    }
    return line->WorldPositionEndOfLine().Value();
}

int CustomerLineAI::LinePosition(const Line& line) {
    if (line == nullptr) {
        return -1;
    }
    if (const auto* slot = line->LinePositions().Find(CustomerId())) {
        return slot->Position;
    }
    return -1;
}

void CustomerLineAI::EnterLine(const Line& line) {
    if (line == nullptr) {
        return;
    }
    line->EnterCustomerLine(CustomerId());
    const bool known = std::any_of(_joinedLines.begin(), _joinedLines.end(),
                                   [&line](const auto& joined) { return joined.lock() == line; });
    if (!known) {
        // Lines that no longer exist are dropped before adding, so the list does not fill up with
        // dead entries.
        std::erase_if(_joinedLines, [](const auto& joined) { return joined.expired(); });
        _joinedLines.emplace_back(line);
    }
}

void CustomerLineAI::ExitLine(const Line& line) {
    if (line == nullptr) {
        return;
    }
    line->ExitCustomerLine(CustomerId());
    std::erase_if(_joinedLines, [&line](const auto& joined) {
        auto held = joined.lock();
        return held == nullptr || held == line;
    });
}

void CustomerLineAI::EndVisit() {
    const std::int64_t id = CustomerId();
    if (id != 0) {
        for (const auto& joined : _joinedLines) {
            if (auto line = joined.lock(); line != nullptr && line->IsCustomerWaitingInLineById(id)) {
                line->ExitCustomerLine(id);
            }
        }
        // Covers lines the customer stands in without having joined through EnterLine. One already
        // left above is skipped by the waiting test.
        for (int i = 0; i < _availableLines.Count(); ++i) {
            if (Line line = _availableLines.At(i); line != nullptr && line->IsCustomerWaitingInLineById(id)) {
                line->ExitCustomerLine(id);
            }
        }
    }
    _joinedLines.clear();
    CustomerAI::EndVisit();
}

} // namespace App

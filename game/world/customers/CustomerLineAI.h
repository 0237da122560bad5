#pragma once

#include "game/world/customers/CustomerAI.h"
#include "game/world/customers/CustomerLineSet.h"

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace App {

// An errand served in a line: the line is chosen from a live set of a feature state's lines (set by
// the concrete activity in its Init), favouring short ones; joining and leaving go to the line, which
// holds the membership. CanGetInLine, TakeItem and ReturnItem are the concrete activity's.
class CustomerLineAI : public CustomerAI {
public:
    // ICustomerAI
    // This customer's slot in a line it is in; for a line it is not in, the line's end and -1.
    glm::vec3 LineWorldPosition(const Line& line) override;
    int LinePosition(const Line& line) override;
    // None without lines; else the lines sorted by length (stable), one drawn with the ease-in table.
    Line GetLine() override;
    void EnterLine(const Line& line) override;
    void ExitLine(const Line& line) override;

    // Leaves every line still holding this customer (those it joined, and any of its set), then the base.
    void EndVisit() override;

    const CustomerLineSet& AvailableLines() const { return _availableLines; }

    // Which of n lines sorted by length a draw r (0 <= r < n) picks: the ease-in sine curve from 0 to
    // n-1 at r/(n-1), in single precision, rounded half to even. n = 4: r = 0..3 give 0, 0, 2, 3.
    static int EaseInIndex(int r, int n);

protected:
    CustomerLineSet _availableLines;

private:
    // Scratch kept between calls, so choosing a line allocates nothing once it has grown.
    std::vector<Line> _sortedLines;
    // The lines this customer joined and has not left, so a line that has left its set is left too.
    std::vector<std::weak_ptr<AppData::Entities::ICustomerLine>> _joinedLines;
};

} // namespace App

#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace App {

class BaseCustomerLine;

// The lines a factory made, looked at once a frame so their ends follow a moving line start. The
// watch does not own the lines: their owners drop them whenever they like, and a dropped line is
// forgotten at the next look.
class LineStartWatch {
public:
    LineStartWatch();

    void Add(const BaseCustomerLine& line);
    void CheckAll();
    std::size_t Count() const { return _lines.size(); }

private:
    std::vector<std::weak_ptr<BaseCustomerLine* const>> _lines;
};

} // namespace App

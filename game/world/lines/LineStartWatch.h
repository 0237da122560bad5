#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace App {

class BaseCustomerLine;

// The lines a factory made, looked at once a frame so their ends follow a moving line start. The
// watch does not own the lines: their owners drop them whenever they like, and a dropped line is
// forgotten at the next look. A line whose start has not moved since the last look (the same world
// version of its start's transform) is passed over without being asked.
class LineStartWatch {
public:
    LineStartWatch();

    void Add(const BaseCustomerLine& line);
    void CheckAll();
    std::size_t Count() const { return _lines.size(); }

private:
    struct Watched {
        std::weak_ptr<BaseCustomerLine* const> Token; // expired once the line is gone
        BaseCustomerLine* Line;
        std::uint64_t SeenVersion; // the start's world version at the last look (0: never looked)
    };
    std::vector<Watched> _lines;
};

} // namespace App

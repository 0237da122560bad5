#pragma once

#include <memory>
#include <vector>

namespace AppData {

struct ToolSO;

// The stage's tools, one list per grade.
struct StageToolsSO {
    std::vector<std::shared_ptr<ToolSO>> GoodTools;
    std::vector<std::shared_ptr<ToolSO>> BetterTools;
    std::vector<std::shared_ptr<ToolSO>> BestTools;
};

} // namespace AppData

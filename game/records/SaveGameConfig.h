#pragma once

#include <string>
#include <vector>

namespace App::Save {

// What a new save tree needs of the project settings: the names of the configured stages, in their
// configured order. The composition fills it from the project settings' stage list.
struct SaveGameConfig {
    std::vector<std::string> StageNames;
};

} // namespace App::Save

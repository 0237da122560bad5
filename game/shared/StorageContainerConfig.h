#pragma once

#include <cstdint>

namespace Quillaret::Common {

// One container of a department's storage, as authored in the department's configuration.
struct StorageContainerConfig {
    std::int32_t ContainerId = 0;
    std::int32_t UnlockLevel = 0;
};

} // namespace Quillaret::Common

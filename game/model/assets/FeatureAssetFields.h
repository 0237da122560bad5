#pragma once

#include <memory>
#include <vector>

namespace AppData {

struct UpgradeSO;
struct UpgradePropertySO;

// How the configuration assets hold their upgrade records: shared, so one upgrade object serves every
// asset that names it.
using UpgradeRef = std::shared_ptr<UpgradeSO>;
using UpgradePropertyRef = std::shared_ptr<UpgradePropertySO>;
using UpgradeList = std::vector<UpgradeRef>;

} // namespace AppData

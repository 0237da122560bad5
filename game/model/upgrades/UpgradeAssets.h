#pragma once

namespace engine::content {
class AssetDatabase;
}

namespace AppData {

// Makes UpgradeSO, UpgradePropertySO and UpgradeDependencySO loadable from content, with the checks
// the upgrade code relies on (levels of at least 1, a custom value for every level, unique property
// names, enumeration values that exist). A dependency rule lists itself under its parent and each
// dependent as it loads, so an upgrade's own file never names its rules.
void RegisterUpgradeAssets(engine::content::AssetDatabase& assets);

} // namespace AppData

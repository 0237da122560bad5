#pragma once

namespace engine::content {
class AssetDatabase;
}

namespace AppData {

// Makes the feature, card, stage, entity and manager assets loadable, with the checks the code that
// reads them relies on, and the whole stage set ("StageAssets") with its checks across assets.
void RegisterConfigurationAssets(engine::content::AssetDatabase& assets);

} // namespace AppData

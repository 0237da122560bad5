#pragma once

namespace engine::content {
class AssetDatabase;
}

namespace AppData {

// Makes the configuration asset types of the data model loadable from content.
void RegisterModelAssets(engine::content::AssetDatabase& assets);

} // namespace AppData

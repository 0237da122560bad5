/*
 * Locates the fixture folder and loads an asset folder into a new database for the asset tests.
 * Types are registered before the folder is loaded, and the caller owns the result.
 */
#pragma once

#include "game/model/assets/ModelAssets.h"

#include "engine/content/AssetDatabase.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace AppData::Tests {

inline std::filesystem::path ModelFixtures() {
    const char* sourceDir = std::getenv("JUNKYARD_SOURCE_DIR");
    // Without the variable the root is found from this header's own path, four folders above
    // tests/game/model/assets.
    const std::filesystem::path root = sourceDir != nullptr
                                           ? std::filesystem::path(sourceDir)
                                           : std::filesystem::path(__FILE__).parent_path() / "../../../..";
    return root / "tests/fixtures/model/assets";
}

inline std::unique_ptr<engine::content::AssetDatabase> LoadModelAssets(const std::filesystem::path& root,
                                                                       const std::string& displayRoot) {
    auto assets = std::make_unique<engine::content::AssetDatabase>();
    RegisterModelAssets(*assets);
    assets->LoadFolder(root, {displayRoot, {}});
    return assets;
}

} // namespace AppData::Tests

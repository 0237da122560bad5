#pragma once

// The sprites the content names against the pictures it ships: every icon or image an asset,
// scene or template names must have its PNG file in the content's Sprites folder.

#include <filesystem>
#include <string>
#include <vector>

namespace App {

// Where a content folder keeps its sprites, one PNG file per sprite named after it.
std::filesystem::path SpriteFolder(const std::filesystem::path& contentRoot);

// The sprite names the content's JSON files give in their sprite fields, sorted, each once.
std::vector<std::string> NamedSprites(const std::filesystem::path& contentRoot);

// One message per named sprite without its file, naming the first file and field that names it.
std::vector<std::string> CheckSprites(const std::filesystem::path& contentRoot);

} // namespace App

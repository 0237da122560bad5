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

// The sprites rich text shows by index ("<sprite index=44>"): the "TextSprites" object of the
// project settings maps an index, written as text ("44"), to a sprite name. Entry i of the result is
// index i's sprite, empty where the table gives none; no settings or no table give an empty list.
// A key that is no index from 0 to 999 or a value that is no sprite name is one message in `problems`.
std::vector<std::string> ReadTextSprites(const std::filesystem::path& contentRoot,
                                         std::vector<std::string>& problems);

// One message per named sprite without its file, naming the first file and field that names it, and
// one per text sprite entry without its file or that cannot be read.
std::vector<std::string> CheckSprites(const std::filesystem::path& contentRoot);

} // namespace App

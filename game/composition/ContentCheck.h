#pragma once

// What the game needs from a content folder to start, beyond the assets and scene files the engine
// checks on its own: the project settings, the scenes and stages they name (each stage's scene too),
// sound and music clips that decode, and the en-US texts table, readable and holding every key the
// stages' assets need. A folder without problems here and in the engine's checks starts.

#include <filesystem>
#include <string>
#include <vector>

namespace App {

// The texts keys the stages' assets (upgrades, cards, vehicles, parts, tools, stages, missions) are
// shown with, sorted, each once.
std::vector<std::string> NeededLocaleKeys(const std::filesystem::path& contentRoot);

// One message per problem, each starting with `displayName` and the file it is about.
std::vector<std::string> CheckStartingContent(const std::filesystem::path& contentRoot,
                                              const std::string& displayName);

} // namespace App

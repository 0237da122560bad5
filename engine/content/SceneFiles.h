#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentNode.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine::content {

// Fills a scene from `{"objects": [...object trees...]}`; object paths start at a top-level object.
void BuildScene(core::Scene& scene, const ContentNode& file, const ObjectTreeEnvironment& environment);

// Registers every `<Name>.json` of `folder` as the scene <Name>; the file is read when the scene
// loads, so a broken one fails that load with a ContentError. The environment must outlive the manager.
// Returns the names registered, sorted.
std::vector<std::string> RegisterSceneFiles(core::SceneManager& scenes, const std::filesystem::path& folder,
                                            const std::string& displayFolder,
                                            const ObjectTreeEnvironment& environment);

// Builds each scene file into a scratch scene without waking anything: one message per broken file.
std::vector<std::string> CheckSceneFiles(const std::filesystem::path& folder,
                                         const std::string& displayFolder,
                                         const ObjectTreeEnvironment& environment);

} // namespace engine::content

#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentNode.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine::content {

// Fills a scene from `{"objects": [...object trees...]}`; object paths start at a top-level object.
void BuildScene(core::Scene& scene, const ContentNode& file, const ObjectTreeEnvironment& environment);

// Scene files already read and parsed, by path: what a check hands on to the registration so that
// start-up reads and parses each file once.
using ParsedSceneFiles = std::map<std::filesystem::path, ContentNode>;

// Registers every `<Name>.json` of `folder` as the scene <Name>; the file is read when the scene
// loads, so a broken one fails that load with a ContentError. A file in `parsed` is not read for its
// first load (later loads read it again). The environment must outlive the manager.
// Returns the names registered, sorted.
std::vector<std::string> RegisterSceneFiles(core::SceneManager& scenes, const std::filesystem::path& folder,
                                            const std::string& displayFolder,
                                            const ObjectTreeEnvironment& environment,
                                            ParsedSceneFiles parsed = {});

// Builds each scene file into a scratch scene without waking anything: one message per broken file.
// With `parsed`, every file that parses is left there for RegisterSceneFiles.
std::vector<std::string> CheckSceneFiles(const std::filesystem::path& folder,
                                         const std::string& displayFolder,
                                         const ObjectTreeEnvironment& environment,
                                         ParsedSceneFiles* parsed = nullptr);

} // namespace engine::content

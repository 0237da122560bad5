/*
 * Turns a folder of JSON files into scenes that a manager can load, and can test-build them
 * beforehand. Checking and registration list the folder through the same sorted helper and build
 * through BuildScene, so both treat the same files in the same way. A check may run first and
 * leave its parsed nodes in a map keyed by path. Registration then moves each node into that
 * scene's load callback, which uses it up on the first load and reads the disk from then on.
 */
#include "engine/content/SceneFiles.h"

#include "engine/content/ContentError.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace engine::content {

namespace {

std::vector<std::filesystem::path> SceneFilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    // With an error code, a folder that cannot be opened gives an empty range instead of an
    // exception, so a missing folder means no scenes.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting keeps the returned names and the problem messages in
    // a stable order.
    std::sort(files.begin(), files.end());
    return files;
}

std::string DisplayName(const std::string& displayFolder, const std::filesystem::path& file) {
    return displayFolder + "/" + file.filename().generic_string();
}

} // namespace

void BuildScene(core::Scene& scene, const ContentNode& file, const ObjectTreeEnvironment& environment) {
    ComponentBuildContext context(scene, environment.Assets);
    for (const ContentNode& object : file.Get("objects").Items()) {
        BuildObjectTree(object, nullptr, environment, context);
    }
    // Runs after all the trees are built, so a reference can point at an object that comes later
    // in the file.
    context.ResolveReferences();
}

std::vector<std::string> RegisterSceneFiles(core::SceneManager& scenes, const std::filesystem::path& folder,
                                            const std::string& displayFolder,
                                            const ObjectTreeEnvironment& environment,
                                            ParsedSceneFiles parsed) {
    std::vector<std::string> names;
    for (const auto& file : SceneFilesIn(folder)) {
        const std::string name = file.stem().string();
        // The parsed file serves the first load only; later loads read the file as it is then.
        auto first = std::make_shared<std::optional<ContentNode>>();
        // Paths compare by their text, so the check must have been given the same spelling of the
        // folder: "scenes/A.json" and "./scenes/A.json" are different keys.
        if (const auto it = parsed.find(file); it != parsed.end()) {
            first->emplace(std::move(it->second));
        }
        // Copies of this callback share one optional through the pointer, so once any copy has
        // used the parsed node it is gone for all of them.
        scenes.RegisterScene(name, [file, display = DisplayName(displayFolder, file), environment,
                                    first](core::Scene& scene) {
            if (first->has_value()) {
                // The node is taken out before the build, so a build that throws still uses it up
                // and the next attempt reads the file.
                const ContentNode node = std::move(**first);
                first->reset();
                BuildScene(scene, node, environment);
                return;
            }
            BuildScene(scene, ContentNode::Load(file, display), environment);
        });
        names.push_back(name);
    }
    return names;
}

std::vector<std::string> CheckSceneFiles(const std::filesystem::path& folder,
                                         const std::string& displayFolder,
                                         const ObjectTreeEnvironment& environment,
                                         ParsedSceneFiles* parsed) {
    std::vector<std::string> problems;
    for (const auto& file : SceneFilesIn(folder)) {
        try {
            core::Scene scratch(file.stem().string());
            core::Scene::CreationBatch batch(scratch);
            try {
                ContentNode node = ContentNode::Load(file, DisplayName(displayFolder, file));
                // Stored before the build, so a file that parses but fails to build is handed on
                // too.
                if (parsed != nullptr) {
                    parsed->insert_or_assign(file, node);
                }
                BuildScene(scratch, node, environment);
            } catch (...) {
                batch.Abandon();
                throw;
            }
            // Without this the batch's destructor would commit and run Awake on the scratch
            // scene's components.
            batch.Abandon();
        } catch (const ContentError& problem) {
            // Only a ContentError becomes a message; other exceptions end the whole check and
            // reach the caller.
            problems.push_back(problem.what());
        }
    }
    return problems;
}

} // namespace engine::content

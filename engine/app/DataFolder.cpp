/*
 * Turns an optional explicit path and an injected environment lookup into one folder path. Resolve
 * only picks the path or throws and leaves the disk alone; the folder is made later by Ensure.
 * File goes through Ensure on each call, so a caller about to write gets a path whose parent
 * exists at that moment.
 */
#include "engine/app/DataFolder.h"

#include <cstdlib>
#include <system_error>
#include <utility>

namespace engine::app {

namespace {

// Makes a variable set to an empty string look unset, so Resolve moves on to its next source: an
// empty XDG_DATA_HOME with HOME=/home/u gives /home/u/.local/share/junkyard.
std::optional<std::string> NonEmpty(const EnvironmentLookup& environment, std::string_view name) {
    auto value = environment(name);
    if (value && value->empty()) {
        return std::nullopt;
    }
    return value;
}

std::string Quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

} // namespace

EnvironmentLookup ProcessEnvironment() {
    return [](std::string_view name) -> std::optional<std::string> {
        // getenv needs a terminated string, which a string_view does not promise, hence the
        // temporary.
        const char* value = std::getenv(std::string(name).c_str());
        if (value == nullptr) {
            return std::nullopt;
        }
        return std::string(value);
    };
}

DataFolder DataFolder::Resolve(const std::optional<std::filesystem::path>& explicitPath,
                               const EnvironmentLookup& environment) {
    if (explicitPath) {
        // An empty explicit path is an error and does not fall through to the environment.
        if (explicitPath->empty()) {
            throw DataFolderError("The data folder path is empty");
        }
        return DataFolder(std::filesystem::absolute(*explicitPath));
    }
    if (auto dataHome = NonEmpty(environment, "XDG_DATA_HOME")) {
        const std::filesystem::path base(*dataHome);
        if (base.is_absolute()) {
            return DataFolder(base / FolderName);
        }
    }
    if (auto home = NonEmpty(environment, "HOME")) {
        return DataFolder(std::filesystem::path(*home) / ".local" / "share" / FolderName);
    }
    throw DataFolderError("Cannot find the data folder: neither XDG_DATA_HOME nor HOME is set; "
                          "name a folder with --data-dir");
}

DataFolder::DataFolder(std::filesystem::path path)
    : _path(std::move(path)) {}

const std::filesystem::path& DataFolder::Ensure() const {
    // The error_code overloads keep filesystem_error from escaping, so callers have just
    // DataFolderError to catch for these failures.
    std::error_code error;
    if (std::filesystem::is_directory(_path, error)) {
        return _path;
    }
    std::filesystem::create_directories(_path, error);
    if (error) {
        throw DataFolderError("Cannot create the data folder " + Quoted(_path) + ": " + error.message());
    }
    // create_directories reports success when the path exists as something other than a folder.
    if (!std::filesystem::is_directory(_path, error)) {
        throw DataFolderError("Cannot create the data folder " + Quoted(_path) +
                              ": it exists and is not a folder");
    }
    return _path;
}

std::filesystem::path DataFolder::File(std::string_view name) const {
    return Ensure() / name;
}

} // namespace engine::app

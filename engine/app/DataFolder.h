#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine::app {

// Reads one environment variable; empty optional when it is not set. Injected so that tests never touch
// the process environment.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The lookup over the real process environment.
EnvironmentLookup ProcessEnvironment();

// The data folder cannot be found or created; the message names the path and the reason.
class DataFolderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The persistent data folder: the save file, analytics lines and remote settings live here.
class DataFolder {
public:
    static constexpr std::string_view FolderName = "junkyard";

    // An explicit path (made absolute), else $XDG_DATA_HOME/junkyard, else $HOME/.local/share/junkyard.
    // Empty and relative XDG_DATA_HOME values are ignored, as the XDG base directory rules ask. Throws
    // DataFolderError when there is no explicit path, no usable XDG_DATA_HOME and no HOME.
    static DataFolder Resolve(const std::optional<std::filesystem::path>& explicitPath,
                              const EnvironmentLookup& environment);

    explicit DataFolder(std::filesystem::path path);

    const std::filesystem::path& Path() const { return _path; }
    // Creates the folder with its parents if it is missing; throws DataFolderError if it cannot.
    const std::filesystem::path& Ensure() const;
    // The path of a file in the folder, which is created first.
    std::filesystem::path File(std::string_view name) const;

private:
    std::filesystem::path _path;
};

} // namespace engine::app

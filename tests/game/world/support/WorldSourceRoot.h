#pragma once

#include <cstdlib>
#include <filesystem>

namespace App::Tests {

// The repository's root, where the shipped content is: JUNKYARD_SOURCE_DIR when the test runner sets
// it, else found from this header's place in the tree.
inline std::filesystem::path WorldSourceRoot() {
    const char* sourceDir = std::getenv("JUNKYARD_SOURCE_DIR");
    return sourceDir != nullptr ? std::filesystem::path(sourceDir)
                                : std::filesystem::path(__FILE__).parent_path() / "../../../..";
}

} // namespace App::Tests

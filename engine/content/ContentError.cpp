/*
 * Builds the single message of a content error from its parts and keeps each part readable on its
 * own.
 */
#include "engine/content/ContentError.h"

namespace engine::content {

namespace {
std::string Compose(const std::string& file, const std::string& field, const std::string& problem) {
    return field.empty() ? file + ": " + problem : file + ": " + field + ": " + problem;
}
} // namespace

// The base is initialised before the members, so Compose reads the strings before they are moved
// from.
ContentError::ContentError(std::string file, std::string field, std::string problem)
    : std::runtime_error(Compose(file, field, problem))
    , _file(std::move(file))
    , _field(std::move(field))
    , _problem(std::move(problem)) {}

} // namespace engine::content

#pragma once

#include <stdexcept>
#include <string>

namespace engine::content {

// Broken content: the message names the file and the field, as in
// "content/stages/Stage1.json: Upgrades[2].Levels: expected an integer".
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string field, std::string problem);

    const std::string& File() const { return _file; }
    const std::string& Field() const { return _field; } // empty for a problem of the whole file
    const std::string& Problem() const { return _problem; }

private:
    std::string _file;
    std::string _field;
    std::string _problem;
};

} // namespace engine::content

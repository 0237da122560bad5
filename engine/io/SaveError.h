#pragma once

#include <stdexcept>

namespace engine::io {

// A save file could not be written, read or replaced; the message names the file and the reason.
class SaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A stored value does not have the form its reader expects; the message starts with the value's path.
class SaveFormatError : public SaveError {
public:
    using SaveError::SaveError;
};

} // namespace engine::io

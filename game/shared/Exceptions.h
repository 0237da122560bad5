#pragma once

#include <stdexcept>
#include <string>

namespace App {

// The game's own exception types carry a message only; ordinary refusals are logged and returned.
class CommandHandlerException : public std::runtime_error {
public:
    explicit CommandHandlerException(const std::string& message)
        : std::runtime_error(message) {}
};

class DataFactoryException : public std::runtime_error {
public:
    explicit DataFactoryException(const std::string& message)
        : std::runtime_error(message) {}
};

class BehaviorException : public std::runtime_error {
public:
    explicit BehaviorException(const std::string& message)
        : std::runtime_error(message) {}
};

} // namespace App

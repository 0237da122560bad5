/*
 * Gives the ad service the game id it starts the network with.
 */
#pragma once

#include <string>

namespace Quillaret::Common {

class IAdsSettings {
public:
    virtual ~IAdsSettings() = default;
    virtual const std::string& GameId() const = 0;
};

} // namespace Quillaret::Common

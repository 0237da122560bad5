#pragma once

namespace App {

// The start-of-stage loaders as the stage's aggregate runs them: once, after every feature state
// stands. The saver's side implements it; the rules never know how a record is read.
class IPlayerLoadSystems {
public:
    virtual ~IPlayerLoadSystems() = default;
    virtual void Execute() = 0;
};

} // namespace App

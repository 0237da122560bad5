#pragma once

namespace App::Save {

// The stage's money as the saver stores it.
class IStageMoneySource {
public:
    virtual ~IStageMoneySource() = default;
    virtual float Money() const = 0;
};

} // namespace App::Save

#pragma once

#include <memory>

namespace AppData::Entities {
class Reward;
}

namespace App {

// Shows what a claim paid: one row for the reward and one for each item of its bundle. It only
// displays; the give-reward command pays. The composition binds the popup's pool behind it.
class IRewardClaimedPopup {
public:
    virtual ~IRewardClaimedPopup() = default;
    virtual void Show(std::shared_ptr<AppData::Entities::Reward> reward) = 0;
};

} // namespace App

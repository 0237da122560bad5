#pragma once

namespace engine::compose {
class ComponentInjectors;
}
namespace engine::content {
class ComponentRegistry;
}

namespace App {

// UIDailyRewardButton, UIDailyRewardsPanel, UIDayRewardItem, and the reward-claimed popup's
// UIRewardClaimedPanel, UIRewardClaimedItem and UIRewardParticleFX.
void RegisterRewardsContent(engine::content::ComponentRegistry& components,
                            engine::compose::ComponentInjectors& injectors);

} // namespace App

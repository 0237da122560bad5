#pragma once

namespace engine::compose {
class ComponentInjectors;
}
namespace engine::content {
class ComponentRegistry;
}

namespace App {

// UIDailyRewardButton, UIDailyRewardsPanel and UIDayRewardItem (the claim popup is the missions').
void RegisterRewardsContent(engine::content::ComponentRegistry& components,
                            engine::compose::ComponentInjectors& injectors);

} // namespace App

#pragma once

namespace engine::compose {
class ComponentInjectors;
}
namespace engine::content {
class ComponentRegistry;
}

namespace App {

// UIDailyRewardButton, UIDailyRewardsPanel and UIDayRewardItem.
void RegisterRewardsContent(engine::content::ComponentRegistry& components,
                            engine::compose::ComponentInjectors& injectors);

} // namespace App

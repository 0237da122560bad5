#pragma once

namespace engine::compose {
class ComponentInjectors;
}
namespace engine::content {
class ComponentRegistry;
}

namespace App {

// The missions button, panel, mission and goal rows, and the reward-claimed popup with its lines and
// flying icons.
void RegisterMissionsContent(engine::content::ComponentRegistry& components,
                             engine::compose::ComponentInjectors& injectors);

} // namespace App

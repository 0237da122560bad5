#pragma once

namespace engine::bt {
class TaskRegistry;
}
namespace engine::compose {
class ComponentInjectors;
}
namespace engine::content {
class ComponentRegistry;
}

namespace App {

// Tree-file names of what the agents share:
//   types  "IPathFinder"     App::IPathFinder*
//          "BaseTask"        std::shared_ptr<AppData::Entities::BaseTask>
//          "List<BaseTask>"  std::vector<std::shared_ptr<AppData::Entities::BaseTask>>
//   tasks  "NavigateAction"  {Task: BaseTask, PathFinder: IPathFinder}
//          "HomeAction"      {HomeLocation: Vec3, PathFinder: IPathFinder}
// Agents' own registrations come after this one and reuse these types.
void RegisterAgentTasks(engine::bt::TaskRegistry& tasks);

// Content types: "WaypointGraph" (the scene's graphs), and the followers
// "VehiclePathFinderComponent" / "PeoplePathFinderComponent" {"Graph": "<tag of the graph>"},
// injected when their object is made.
void RegisterAgentContent(engine::content::ComponentRegistry& components,
                          engine::compose::ComponentInjectors& injectors);

} // namespace App

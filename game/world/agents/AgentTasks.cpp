/*
 * Registers what the different agents have in common: the value types and tasks their behaviour
 * trees name, and the two path followers their templates name. The followers share one field
 * reader, which hands each its graph tag; the follower later uses that tag to look up its waypoint
 * graph.
 */
#include "game/world/agents/AgentTasks.h"

#include "game/model/jobs/BaseTask.h"
#include "game/world/agents/HomeAction.h"
#include "game/world/agents/IPathFinder.h"
#include "game/world/agents/NavigateAction.h"
#include "game/world/agents/PeoplePathFinderComponent.h"
#include "game/world/agents/VehiclePathFinderComponent.h"

#include "engine/bt/TaskRegistry.h"
#include "engine/compose/SceneContexts.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentNode.h"
#include "engine/nav/NavComponentTypes.h"

#include <memory>
#include <vector>

namespace App {

void RegisterAgentTasks(engine::bt::TaskRegistry& tasks) {
    // These strings are what tree files spell out, so renaming one breaks the trees that use it
    // even though the C++ still compiles.
    tasks.RegisterType<IPathFinder*>("IPathFinder");
    tasks.RegisterType<std::shared_ptr<AppData::Entities::BaseTask>>("BaseTask");
    tasks.RegisterListType<std::vector<std::shared_ptr<AppData::Entities::BaseTask>>>("List<BaseTask>");
    tasks.RegisterTask<NavigateAction>("NavigateAction");
    tasks.RegisterTask<HomeAction>("HomeAction");
}

void RegisterAgentContent(engine::content::ComponentRegistry& components,
                          engine::compose::ComponentInjectors& injectors) {
    engine::nav::RegisterNavComponents(components);
    // One reader serves both followers because it touches only their BasePathFinder part. The tag
    // has to be in place before injection, since InitBase looks the graph up once and does not
    // notice a later change.
    const auto readGraph = [](BasePathFinder& follower, const engine::content::ContentNode& fields,
                              engine::content::ComponentBuildContext&) {
        follower.GraphTag = fields.GetString("Graph");
        // An empty tag is reported against the field here; InitBase would merely warn and fall
        // back to straight routes.
        if (follower.GraphTag.empty()) {
            fields.Get("Graph").Fail("a path follower names the tag of its waypoint graph");
        }
    };
    injectors.Register<VehiclePathFinderComponent>(components, "VehiclePathFinderComponent", readGraph);
    injectors.Register<PeoplePathFinderComponent>(components, "PeoplePathFinderComponent", readGraph);
}

} // namespace App

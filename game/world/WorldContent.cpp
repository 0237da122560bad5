/*
 * Collects the registrations of the separate world features behind two calls, one for behaviour
 * tree tasks and one for template components. Each feature keeps its own names and readers, so
 * this code holds just the list of features and their order. A new feature has to be added here
 * before trees or templates can use its names through these calls.
 */
#include "game/world/WorldContent.h"

// World content includes
#include "game/world/agents/AgentTasks.h"
#include "game/world/barnfind/BarnFindContent.h"
#include "game/world/barnfind/BarnFindTasks.h"
#include "game/world/crusher/CrusherContent.h"
#include "game/world/customers/CustomerContent.h"
#include "game/world/customers/CustomerErrandContent.h"
#include "game/world/customers/CustomerTasks.h"
#include "game/world/feedback/FeedbackContent.h"
#include "game/world/forklift/ForkliftContent.h"
#include "game/world/forklift/ForkliftTasks.h"
#include "game/world/towtruck/TowTruckContent.h"
#include "game/world/towtruck/TowTruckTasks.h"
#include "game/world/traffic/TrafficContent.h"
#include "game/world/traffic/TrafficTasks.h"

#include "engine/bt/BehaviorTreeComponent.h"
#include "engine/bt/TaskRegistry.h"

namespace App {

void RegisterWorldTasks(engine::bt::TaskRegistry& tasks) {
    // The agents' shared tasks go first because they register the types, such as IPathFinder and
    // BaseTask, that later registrations reuse.
    RegisterAgentTasks(tasks);
    RegisterTowTruckTasks(tasks);
    RegisterForkliftTasks(tasks);
    RegisterTrafficTasks(tasks);
    RegisterBarnFindTasks(tasks);
    RegisterCustomerTasks(tasks);
    // World tasks
}

void RegisterWorldContent(engine::content::ComponentRegistry& components,
                          engine::compose::ComponentInjectors& injectors) {
    // The tree component comes from the engine and takes no injector, unlike the game's own
    // content below. Crusher and feedback appear here but not among the tasks: they add components
    // only.
    engine::bt::RegisterBehaviorTreeComponent(components);
    RegisterAgentContent(components, injectors);
    RegisterFeedbackContent(components, injectors);
    RegisterTowTruckContent(components, injectors);
    RegisterForkliftContent(components, injectors);
    RegisterCrusherContent(components, injectors);
    RegisterTrafficContent(components, injectors);
    RegisterBarnFindContent(components, injectors);
    RegisterCustomerErrandContent(components, injectors);
    RegisterCustomerContent(components, injectors);
    // World content
}

} // namespace App

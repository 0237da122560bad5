#pragma once

// Everything the world's templates and trees may name: the tasks of every agent's behaviour tree and
// the content types of the agents' templates. The game registers them once with its content; tests
// that load the shipped trees and templates register the same.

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

// Every task a world tree may name.
void RegisterWorldTasks(engine::bt::TaskRegistry& tasks);

// Every content type of the agents' templates and the world's scene components (the tree component
// included), injected when their objects are made.
void RegisterWorldContent(engine::content::ComponentRegistry& components,
                          engine::compose::ComponentInjectors& injectors);

} // namespace App

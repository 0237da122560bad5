/*
 * Turns the tree asset named in a template into one running instance per agent. The "Tree" field
 * is stored when the component is built, CreateRunner makes the runner from it, and the forwarders
 * pass calls on once that runner exists.
 */
#include "engine/bt/BehaviorTreeComponent.h"

#include "engine/content/ComponentRegistry.h"

#include <stdexcept>

namespace engine::bt {

TreeRunner& BehaviorTreeComponent::CreateRunner(core::Component& agent) {
    if (_tree == nullptr) {
        throw std::logic_error("this behaviour tree component has no tree");
    }
    if (_runner != nullptr) {
        throw std::logic_error("behaviour tree " + _tree->Name() + " already has its agent");
    }
    // If the runner's constructor throws, _runner stays null and the call can be made again.
    _runner = std::make_unique<TreeRunner>(_tree, agent);
    return *_runner;
}

void BehaviorTreeComponent::Tick() {
    if (_runner != nullptr) {
        _runner->Tick();
    }
}

void BehaviorTreeComponent::Restart() {
    if (_runner != nullptr) {
        _runner->Restart();
    }
}

void BehaviorTreeComponent::Stop() {
    if (_runner != nullptr) {
        _runner->Stop();
    }
}

void RegisterBehaviorTreeComponent(content::ComponentRegistry& components) {
    components.Register<BehaviorTreeComponent>(
        "BehaviorTreeComponent", [](BehaviorTreeComponent& component, const content::ContentNode& fields,
                                    content::ComponentBuildContext& context) {
            // This stores the asset but makes no runner, since the agent is not known here.
            component.SetTree(context.Asset<BehaviorTreeAsset>(fields.Get("Tree")));
        });
}

} // namespace engine::bt

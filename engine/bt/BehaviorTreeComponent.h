#pragma once

#include "engine/bt/BehaviorTreeAsset.h"
#include "engine/bt/TreeRunner.h"
#include "engine/core/Component.h"

#include <memory>

namespace engine::content {
class ComponentRegistry;
}

namespace engine::bt {

// The tree runner of an agent's scene object. Templates name the tree
// ({"type": "BehaviorTreeComponent", "Tree": {"asset": "trees/TowTruck"}}); the agent component
// makes its instance once, in its initialisation, binds its fields and ticks it from its own loop.
class BehaviorTreeComponent final : public core::Component {
public:
    void SetTree(std::shared_ptr<const BehaviorTreeAsset> tree) { _tree = std::move(tree); }
    const std::shared_ptr<const BehaviorTreeAsset>& Tree() const { return _tree; }

    // Makes this object's instance for `agent`. std::logic_error without a tree or when called twice.
    TreeRunner& CreateRunner(core::Component& agent);
    // Null until CreateRunner.
    TreeRunner* Runner() const { return _runner.get(); }

    // Forwarders that do nothing before CreateRunner.
    void Tick();
    void Restart();
    void Stop();

private:
    std::shared_ptr<const BehaviorTreeAsset> _tree;
    std::unique_ptr<TreeRunner> _runner;
};

// Registers "BehaviorTreeComponent" with its "Tree" asset field.
void RegisterBehaviorTreeComponent(content::ComponentRegistry& components);

} // namespace engine::bt

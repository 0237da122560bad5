#pragma once

#include "engine/bt/BlackboardType.h"
#include "engine/bt/TaskRegistry.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::content {
class AssetDatabase;
class ContentNode;
} // namespace engine::content

namespace engine::bt {

enum class NodeKind {
    Sequence,     // children in order; fails on the first failure
    Selector,     // children in order; succeeds on the first success
    Parallel,     // every child each tick; the first child to finish ends it with its result
    Repeat,       // runs its child forever; a finished child starts again on the next tick
    Iterator,     // its child once per element of a snapshot of a list variable
    Inverter,     // swaps Success and Failure
    WaitUntil,    // Running until its child succeeds, re-running the child each tick
    Action,       // an action task
    Condition,    // a condition task
    ListNotEmpty, // a list variable holds an element
    IsTrue,       // a bool variable is true
};

// How an Iterator ends: after every element (Success, also for an empty list), or at the first
// child result that matches (that result; Failure/Success when no element matched).
enum class IteratorStop { None, OnSuccess, OnFailure };

struct VariableDecl {
    std::string Name;
    const BlackboardType* Type = nullptr;
    std::shared_ptr<const void> Constant; // null: a default-made value
    bool Bound = false;                   // the agent binds it to one of its fields
};

struct ParameterBinding {
    std::size_t Parameter = 0;            // index into the task's parameters
    int Variable = -1;                    // -1: a private value of the task
    std::shared_ptr<const void> Constant; // the private value's start, when given in the file
};

struct NodeDecl {
    NodeKind Kind = NodeKind::Sequence;
    std::vector<std::size_t> Children;        // indices into the tree's nodes
    const TaskInfo* Task = nullptr;           // Action, Condition
    std::vector<ParameterBinding> Parameters; // Action, Condition: one per task parameter
    int Variable = -1;                        // ListNotEmpty, IsTrue, Iterator (the list)
    int Element = -1;                         // Iterator: the variable set to each element
    IteratorStop Stop = IteratorStop::None;
};

// A validated tree, shared by every agent that runs it; each agent gets its own instance
// (TreeRunner) with its own task objects and variables.
class BehaviorTreeAsset {
public:
    BehaviorTreeAsset(std::string name, std::vector<VariableDecl> variables, std::vector<NodeDecl> nodes,
                      std::size_t root);

    const std::string& Name() const { return _name; }
    const std::vector<VariableDecl>& Variables() const { return _variables; }
    const std::vector<NodeDecl>& Nodes() const { return _nodes; }
    std::size_t Root() const { return _root; }
    int FindVariable(std::string_view name) const; // -1 when not declared

    // The task and type tables the declarations point into, kept alive as long as the tree is.
    void KeepAlive(std::shared_ptr<const void> owner) { _keepAlive = std::move(owner); }

private:
    std::shared_ptr<const void> _keepAlive;
    std::string _name;
    std::vector<VariableDecl> _variables;
    std::vector<NodeDecl> _nodes;
    std::size_t _root;
};

// Reads a tree file:
//   {"type": "BehaviorTree",
//    "Variables": {                                   // optional; in declaration order
//      "Tasks":           {"Type": "List<BaseTask>", "Bound": true}, // the agent binds a field
//      "Current Element": {"Type": "BaseTask"},                      // shared, starts default-made
//      "DistanceToComplete": {"Type": "float", "Value": 1.0}},       // a constant (float/int/bool/Vec3)
//    "Root": <node>}
// Nodes: {"Node": "Sequence" | "Selector" | "Parallel", "Children": [<node>...]},
//        {"Node": "Repeat" | "Inverter" | "WaitUntil", "Child": <node>},
//        {"Node": "Iterator", "List": "Tasks", "Element": "Current Element", "StopOn": "Success" | "Failure"
//         (optional), "Child": <node>},
//        {"Node": "Action" | "Condition", "Task": "NavigateAction",
//         "Parameters": {"Task": "Current Element", "Distance": {"Value": 2.0}}}  // variable or own value
//        {"Node": "ListNotEmpty", "Variable": "Tasks"}, {"Node": "IsTrue", "Variable": "<bool variable>"}.
// A parameter left out of "Parameters" gets a default-made value of its own. Any object may carry a
// "Comment". Unknown nodes, fields, tasks, parameters or variables, missing fields and type
// mismatches throw a ContentError naming the file and the field.
std::shared_ptr<BehaviorTreeAsset> LoadBehaviorTree(const content::ContentNode& asset,
                                                    const TaskRegistry& tasks);

// Makes {"type": "BehaviorTree", ...} assets loadable; the registry must outlive the database.
void RegisterBehaviorTreeAssets(content::AssetDatabase& assets, const TaskRegistry& tasks);
// The same, for a registry that every loaded tree keeps alive (no owner has to outlive the assets).
void RegisterBehaviorTreeAssets(content::AssetDatabase& assets, std::shared_ptr<const TaskRegistry> tasks);

} // namespace engine::bt

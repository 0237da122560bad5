/*
 * Compiles the content form of a behaviour tree into a BehaviorTreeAsset: a flat node array in
 * which children and variables are indices. LoadBehaviorTree runs one TreeReader per asset, which
 * reads the variables first and then descends from Root. Names of types, tasks, parameters and
 * variables are resolved on the way, so a wrong one fails at load, on the content node that holds
 * it. The result keeps raw pointers obtained from the TaskRegistry, which therefore has to live as
 * long as the trees do.
 */
#include "engine/bt/BehaviorTreeAsset.h"

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentNode.h"

#include <filesystem>
#include <initializer_list>
#include <stdexcept>

namespace engine::bt {

using content::ContentNode;

BehaviorTreeAsset::BehaviorTreeAsset(std::string name, std::vector<VariableDecl> variables,
                                     std::vector<NodeDecl> nodes, std::size_t root)
    : _name(std::move(name))
    , _variables(std::move(variables))
    , _nodes(std::move(nodes))
    , _root(root) {
    // Tests the members, since the constructor arguments have been moved from. An empty node list
    // fails for any root, as even 0 >= 0.
    if (_root >= _nodes.size()) {
        throw std::logic_error("behaviour tree " + _name + " has no root node");
    }
}

// Returns the index that node and parameter declarations use for a variable, or -1 when no name
// matches exactly.
int BehaviorTreeAsset::FindVariable(std::string_view name) const {
    for (std::size_t i = 0; i < _variables.size(); ++i) {
        if (_variables[i].Name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

namespace {

struct NodeKindName {
    std::string_view Name;
    NodeKind Kind;
};

// The spellings accepted in a node's "Node" field. A new kind needs a row here and a case in
// TreeReader::ReadNode, which checks its fields.
constexpr NodeKindName NodeKinds[] = {
    {"Sequence", NodeKind::Sequence},   {"Selector", NodeKind::Selector},
    {"Parallel", NodeKind::Parallel},   {"Repeat", NodeKind::Repeat},
    {"Iterator", NodeKind::Iterator},   {"Inverter", NodeKind::Inverter},
    {"WaitUntil", NodeKind::WaitUntil}, {"Action", NodeKind::Action},
    {"Condition", NodeKind::Condition}, {"ListNotEmpty", NodeKind::ListNotEmpty},
    {"IsTrue", NodeKind::IsTrue},
};

// Fails on any field outside `allowed` (typos would otherwise be ignored silently).
void CheckFields(const ContentNode& node, std::initializer_list<std::string_view> allowed) {
    for (const std::string& key : node.Keys()) {
        // "Comment" is accepted in every object checked here, so content can carry notes.
        bool known = key == "Comment";
        for (std::string_view name : allowed) {
            known = known || key == name;
        }
        if (!known) {
            // Fails on the field's own node rather than on the object around it, so the error
            // belongs to the misspelt key.
            node.Get(key).Fail("unknown field");
        }
    }
}

void RequireObject(const ContentNode& node) {
    if (!node.IsObject()) {
        node.Fail("expected an object");
    }
}

// Good for one Read only: the variable and node lists collect in members and are moved into the
// asset at the end.
class TreeReader {
public:
    explicit TreeReader(const TaskRegistry& tasks)
        : _tasks(tasks) {}

    std::shared_ptr<BehaviorTreeAsset> Read(const ContentNode& asset) {
        RequireObject(asset);
        CheckFields(asset, {"type", "Variables", "Root"});
        // Has to come before Root, because nodes look their variables up in the list filled here.
        // An asset without variables is accepted as long as no node names one.
        if (const auto variables = asset.Find("Variables")) {
            ReadVariables(*variables);
        }
        const std::size_t root = ReadNode(asset.Get("Root"));
        const std::string name = std::filesystem::path(asset.File()).stem().string();
        return std::make_shared<BehaviorTreeAsset>(name, std::move(_variables), std::move(_nodes), root);
    }

private:
    void ReadVariables(const ContentNode& variables) {
        RequireObject(variables);
        for (const std::string& name : variables.Keys()) {
            const ContentNode decl = variables.Get(name);
            RequireObject(decl);
            CheckFields(decl, {"Type", "Value", "Bound"});
            VariableDecl variable;
            variable.Name = name;
            variable.Type = ReadType(decl.Get("Type"));
            variable.Bound = decl.GetBool("Bound", false);
            if (const auto value = decl.Find("Value")) {
                // The two fields exclude each other: a variable is either filled from the agent or
                // given a value here.
                if (variable.Bound) {
                    value->Fail("a Bound variable takes its value from the agent");
                }
                variable.Constant = ReadConstant(*value, *variable.Type);
            }
            _variables.push_back(std::move(variable));
        }
    }

    // The returned descriptor also serves as the type's identity: later checks compare these
    // pointers, not the names.
    const BlackboardType* ReadType(const ContentNode& value) {
        const std::string name = value.AsString();
        const BlackboardType* type = _tasks.FindType(name);
        if (type == nullptr) {
            value.Fail("unknown type \"" + name + "\"");
        }
        return type;
    }

    static std::shared_ptr<const void> ReadConstant(const ContentNode& value, const BlackboardType& type) {
        // A type without a reader function cannot be written as a literal in content.
        if (type.ReadConstant == nullptr) {
            value.Fail("a " + type.Name +
                       " cannot be given a value here; only float, int, bool and Vec3 can");
        }
        // The storage is built as a default value of the right type and then overwritten in place.
        // The caller receives it as const.
        std::shared_ptr<void> storage = type.MakeDefault();
        type.ReadConstant(value, storage.get());
        return storage;
    }

    int ReadVariable(const ContentNode& value) const {
        const std::string name = value.AsString();
        for (std::size_t i = 0; i < _variables.size(); ++i) {
            if (_variables[i].Name == name) {
                return static_cast<int>(i);
            }
        }
        // Fail must not return: this path has no result to give, and other checks in this class
        // use the tested pointer right after it.
        value.Fail("undeclared variable \"" + name + "\"");
    }

    const VariableDecl& Variable(int index) const { return _variables[static_cast<std::size_t>(index)]; }

    static NodeKind ReadKind(const ContentNode& value) {
        const std::string name = value.AsString();
        for (const NodeKindName& kind : NodeKinds) {
            if (kind.Name == name) {
                return kind.Kind;
            }
        }
        value.Fail("unknown node type \"" + name + "\"");
    }

    // Appends the node after its whole subtree and returns its index. A Sequence of an Action and
    // an Inverter around a Condition is stored as Action 0, Condition 1, Inverter 2, Sequence 3,
    // so children have lower indices than their parent and the root comes last. The declaration
    // stays local until then, because the recursive calls grow _nodes and would invalidate a
    // reference into it.
    std::size_t ReadNode(const ContentNode& node) {
        RequireObject(node);
        NodeDecl decl;
        decl.Kind = ReadKind(node.Get("Node"));
        switch (decl.Kind) {
        case NodeKind::Sequence:
        case NodeKind::Selector:
        case NodeKind::Parallel: {
            CheckFields(node, {"Node", "Children"});
            const ContentNode children = node.Get("Children");
            if (!children.IsArray() || children.Size() == 0) {
                children.Fail("expected a list of at least one node");
            }
            for (const ContentNode& child : children.Items()) {
                decl.Children.push_back(ReadNode(child));
            }
            break;
        }
        case NodeKind::Repeat:
        case NodeKind::Inverter:
        case NodeKind::WaitUntil:
            CheckFields(node, {"Node", "Child"});
            decl.Children.push_back(ReadNode(node.Get("Child")));
            break;
        case NodeKind::Iterator: {
            CheckFields(node, {"Node", "List", "Element", "StopOn", "Child"});
            const ContentNode list = node.Get("List");
            decl.Variable = ReadVariable(list);
            const BlackboardType& listType = *Variable(decl.Variable).Type;
            // Checked before the element type, since the comparison and its message below need a
            // list's Element.
            if (!listType.IsList()) {
                list.Fail("variable \"" + Variable(decl.Variable).Name + "\" is a " + listType.Name +
                          ", not a list");
            }
            const ContentNode element = node.Get("Element");
            decl.Element = ReadVariable(element);
            const BlackboardType& elementType = *Variable(decl.Element).Type;
            // Both sides are descriptors from the registry, so the same address means the same
            // type; no conversion to a base or similar type is tried.
            if (&elementType != listType.Element) {
                element.Fail("variable \"" + Variable(decl.Element).Name + "\" is a " + elementType.Name +
                             " but the elements of " + listType.Name + " are " + listType.Element->Name);
            }
            // Optional: when it is absent, Stop keeps the default that NodeDecl gives it.
            if (const auto stop = node.Find("StopOn")) {
                const std::string on = stop->AsString();
                if (on == "Success") {
                    decl.Stop = IteratorStop::OnSuccess;
                } else if (on == "Failure") {
                    decl.Stop = IteratorStop::OnFailure;
                } else {
                    stop->Fail("expected \"Success\" or \"Failure\"");
                }
            }
            decl.Children.push_back(ReadNode(node.Get("Child")));
            break;
        }
        case NodeKind::ListNotEmpty:
        case NodeKind::IsTrue: {
            CheckFields(node, {"Node", "Variable"});
            const ContentNode value = node.Get("Variable");
            decl.Variable = ReadVariable(value);
            // Both kinds take a single variable and differ only in the type they demand, hence the
            // test of Kind in each check.
            const BlackboardType& type = *Variable(decl.Variable).Type;
            if (decl.Kind == NodeKind::ListNotEmpty && !type.IsList()) {
                value.Fail("variable \"" + Variable(decl.Variable).Name + "\" is a " + type.Name +
                           ", not a list");
            }
            if (decl.Kind == NodeKind::IsTrue && type.Type != typeid(bool)) {
                value.Fail("variable \"" + Variable(decl.Variable).Name + "\" is a " + type.Name +
                           ", not a bool");
            }
            break;
        }
        case NodeKind::Action:
        case NodeKind::Condition:
            CheckFields(node, {"Node", "Task", "Parameters"});
            ReadTask(node, decl);
            break;
        }
        _nodes.push_back(std::move(decl));
        return _nodes.size() - 1;
    }

    void ReadTask(const ContentNode& node, NodeDecl& decl) {
        const ContentNode taskName = node.Get("Task");
        const std::string name = taskName.AsString();
        decl.Task = _tasks.FindTask(name);
        if (decl.Task == nullptr) {
            taskName.Fail("unknown task \"" + name + "\"");
        }
        // Action and Condition nodes share this method, so the registered kind is compared with
        // the node's: an Action node naming a condition task is refused.
        const TaskKind expected = decl.Kind == NodeKind::Action ? TaskKind::Action : TaskKind::Condition;
        if (decl.Task->Kind != expected) {
            taskName.Fail(name + (expected == TaskKind::Action ? " is a condition task, not an action"
                                                               : " is an action task, not a condition"));
        }
        // Every parameter of the task gets a binding, in the task's own order, before the early
        // return below. Those the content leaves out keep a binding with neither a variable nor a
        // constant set.
        decl.Parameters.resize(decl.Task->Parameters.size());
        for (std::size_t i = 0; i < decl.Parameters.size(); ++i) {
            decl.Parameters[i].Parameter = i;
        }
        const auto parameters = node.Find("Parameters");
        if (!parameters) {
            return;
        }
        RequireObject(*parameters);
        for (const std::string& key : parameters->Keys()) {
            const ContentNode value = parameters->Get(key);
            const TaskParameterInfo* parameter = decl.Task->FindParameter(key);
            if (parameter == nullptr) {
                value.Fail(name + " has no parameter \"" + key + "\"");
            }
            // FindParameter's result points into the task's parameter array, so the distance from
            // its start is the index: the third parameter gives 2 and selects the binding set up
            // for it above.
            ParameterBinding& binding =
                decl.Parameters[static_cast<std::size_t>(parameter - decl.Task->Parameters.data())];
            // The form of the value decides: an object holds a constant, and anything else is read
            // as a variable name. The constant is parsed with the parameter's own type, so it
            // skips the type comparison below.
            if (value.IsObject()) {
                // {"Value": 2.0}: a value of this task alone.
                CheckFields(value, {"Value"});
                binding.Constant = ReadConstant(value.Get("Value"), *parameter->Type);
                continue;
            }
            binding.Variable = ReadVariable(value);
            const BlackboardType& type = *Variable(binding.Variable).Type;
            // Parameter<T> casts the variable's untyped data straight to T, so a mismatch has to
            // be stopped here.
            if (&type != parameter->Type) {
                value.Fail("parameter " + key + " is a " + parameter->Type->Name + " but variable \"" +
                           Variable(binding.Variable).Name + "\" is a " + type.Name);
            }
        }
    }

    const TaskRegistry& _tasks;
    std::vector<VariableDecl> _variables;
    std::vector<NodeDecl> _nodes;
};

} // namespace

std::shared_ptr<BehaviorTreeAsset> LoadBehaviorTree(const ContentNode& asset, const TaskRegistry& tasks) {
    return TreeReader(tasks).Read(asset);
}

// The loader captures the registry by reference, so the caller must keep it alive for as long as
// the database can load trees and those trees are in use.
void RegisterBehaviorTreeAssets(content::AssetDatabase& assets, const TaskRegistry& tasks) {
    assets.RegisterType<BehaviorTreeAsset>("BehaviorTree",
                                           [&tasks](const ContentNode& asset, content::IAssetResolver&) {
                                               return LoadBehaviorTree(asset, tasks);
                                           });
}

// Shares ownership instead: the loader holds the registry for later loads.
void RegisterBehaviorTreeAssets(content::AssetDatabase& assets, std::shared_ptr<const TaskRegistry> tasks) {
    assets.RegisterType<BehaviorTreeAsset>(
        "BehaviorTree", [tasks = std::move(tasks)](const ContentNode& asset, content::IAssetResolver&) {
            auto tree = LoadBehaviorTree(asset, *tasks);
            // A tree may outlive the database and its loader, so each one gets its own share of
            // the registry its pointers came from.
            tree->KeepAlive(tasks);
            return tree;
        });
}

} // namespace engine::bt

/*
 * Builds an agent's own instance of a shared tree and advances it tick by tick. The constructor
 * copies the variables, makes a node per declaration and a task object per task node, then links
 * children to parents. A tick runs down from the root, and composite nodes remember their place so
 * that a Running child is resumed on the next tick. Restart and Stop act at once between ticks;
 * during a tick they set a flag that makes the nodes unwind, and the runner aborts the tree once
 * the root has returned.
 */
#include "engine/bt/TreeRunner.h"

#include "engine/io/Log.h"

#include <stdexcept>

namespace engine::bt {

namespace detail {

// One node of a tree instance. Tick() starts the node when it is not running; Abort() ends a
// running node and its running descendants and is harmless on a node that does not run. After any
// child returns, a node checks `Interrupted` (a Restart or Stop during the tick) and, if set,
// returns at once without touching anything else: the runner aborts the tree after the tick.
class Node {
public:
    // The nodes share the runner's flag by reference, so setting it once reaches the whole tree,
    // and the runner has to stay at its address.
    explicit Node(const bool& interrupted)
        : _interrupted(interrupted) {}
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    virtual Status Tick() = 0;
    virtual void Abort() = 0;

    // Not owned: the runner holds the nodes and fills these pointers after they have all been
    // made.
    std::vector<Node*> Children;

protected:
    bool Interrupted() const { return _interrupted; }

private:
    const bool& _interrupted;
};

namespace {

// Serves Sequence and Selector, which differ just in the result that stops them. As a Sequence
// whose first child succeeds and second is Running, it returns Running with _current at 1, and the
// next tick resumes there without running the first child again.
class SequenceNode final : public Node {
public:
    SequenceNode(const bool& interrupted, Status stopOn)
        : Node(interrupted)
        , _stopOn(stopOn) {}

    Status Tick() override {
        if (!_running) {
            _running = true;
            _current = 0;
        }
        while (_current < Children.size()) {
            const Status status = Children[_current]->Tick();
            // _running and _current stay as they are, so a later Abort still finds the child that
            // was being ticked.
            if (Interrupted() || status == Status::Running) {
                return Status::Running;
            }
            if (status == _stopOn) {
                _running = false;
                return status;
            }
            ++_current; // same-tick progression
        }
        _running = false;
        // Without children the loop is skipped, so an empty Sequence succeeds and an empty
        // Selector fails.
        return _stopOn == Status::Failure ? Status::Success : Status::Failure;
    }

    void Abort() override {
        if (_running) {
            _running = false;
            if (_current < Children.size()) {
                // Earlier children have finished and later ones have not started, so the current
                // one alone can be running.
                Children[_current]->Abort();
            }
        }
    }

private:
    Status _stopOn; // Failure for a Sequence, Success for a Selector
    std::size_t _current = 0;
    bool _running = false;
};

class ParallelNode final : public Node {
public:
    using Node::Node;

    // Children are ticked in order, and those behind the first finisher miss this tick. If the
    // first is Running and the second fails, a third one still running from an earlier tick is
    // aborted without being ticked, and the result is Failure.
    Status Tick() override {
        _running = true;
        for (std::size_t i = 0; i < Children.size(); ++i) {
            const Status status = Children[i]->Tick();
            if (Interrupted()) {
                // _running stays set here, because otherwise the runner's abort would stop at this
                // node and miss the running children.
                return Status::Running;
            }
            if (status != Status::Running) {
                // The finished child is aborted too and ignores it. An OnEnd called from here may
                // ask for a restart, which the parents notice when this node returns.
                Abort(); // the race is over: end the others
                return status;
            }
        }
        return Status::Running;
    }

    void Abort() override {
        if (_running) {
            _running = false;
            for (Node* child : Children) {
                child->Abort();
            }
        }
    }

private:
    bool _running = false;
};

class RepeatNode final : public Node {
public:
    using Node::Node;

    // A finished child is not running, so the next tick starts it again: one pass per tick at most.
    Status Tick() override {
        // The result is dropped, so a parent sees this node as Running until it is aborted.
        Children[0]->Tick();
        return Status::Running;
    }
    void Abort() override { Children[0]->Abort(); }
};

class InverterNode final : public Node {
public:
    using Node::Node;

    Status Tick() override {
        const Status status = Children[0]->Tick();
        if (Interrupted() || status == Status::Running) {
            return Status::Running;
        }
        return status == Status::Success ? Status::Failure : Status::Success;
    }
    // No running flag is needed here, as an idle child ignores the call.
    void Abort() override { Children[0]->Abort(); }
};

class WaitUntilNode final : public Node {
public:
    using Node::Node;

    Status Tick() override {
        const Status status = Children[0]->Tick();
        // A Failure is reported as Running, and the child, no longer running, starts afresh on the
        // next tick.
        return !Interrupted() && status == Status::Success ? Status::Success : Status::Running;
    }
    void Abort() override { Children[0]->Abort(); }
};

class IteratorNode final : public Node {
public:
    // The variable must have a list type, because MakeSnapshot is null for others. One snapshot
    // object serves all walks of this node.
    IteratorNode(const bool& interrupted, Variable& list, Variable& element, IteratorStop stop)
        : Node(interrupted)
        , _list(list)
        , _element(element)
        , _stop(stop)
        , _snapshot(list.Type().MakeSnapshot()) {}

    Status Tick() override {
        if (!_running) {
            _running = true;
            // Data() is read when the walk starts, so it follows the current binding; later
            // changes to the list show up in the next walk.
            _snapshot->Take(_list.Data());
            _index = 0;
            _entered = false;
        }
        while (_index < _snapshot->Size()) {
            // The element is written once on entry. While the child stays Running over several
            // ticks the variable is left alone, so a value that a task stores in it is not
            // overwritten.
            if (!_entered) {
                _entered = true;
                _snapshot->CopyElement(_index, _element.Data());
            }
            const Status status = Children[0]->Tick();
            if (Interrupted() || status == Status::Running) {
                return Status::Running;
            }
            // With OnSuccess and child results Failure then Success, the walk ends at index 1 with
            // Success and later elements are not visited.
            if ((_stop == IteratorStop::OnSuccess && status == Status::Success) ||
                (_stop == IteratorStop::OnFailure && status == Status::Failure)) {
                return Finish(status);
            }
            // The loop goes on to the next element in the same tick, so a child that finishes at
            // once can walk the whole list in one tick.
            ++_index;
            _entered = false;
        }
        // An empty list also ends here, so with OnSuccess it gives Failure.
        return Finish(_stop == IteratorStop::OnSuccess ? Status::Failure : Status::Success);
    }

    void Abort() override {
        if (_running) {
            Children[0]->Abort();
            Finish(Status::Running);
        }
    }

private:
    Status Finish(Status status) {
        _running = false;
        // Shared elements are released here, but the element variable keeps the last one written
        // to it.
        _snapshot->Clear();
        return status;
    }

    Variable& _list;
    Variable& _element;
    IteratorStop _stop;
    std::unique_ptr<IListSnapshot> _snapshot;
    std::size_t _index = 0;
    bool _entered = false;
    bool _running = false;
};

class ListNotEmptyNode final : public Node {
public:
    ListNotEmptyNode(const bool& interrupted, Variable& list)
        : Node(interrupted)
        , _list(list) {}
    // Looks at the live list on each tick, unlike the iterator, so a change is seen immediately.
    Status Tick() override { return ToStatus(!_list.Type().IsEmpty(_list.Data())); }
    void Abort() override {}

private:
    Variable& _list;
};

class IsTrueNode final : public Node {
public:
    IsTrueNode(const bool& interrupted, Variable& flag)
        : Node(interrupted)
        , _flag(flag) {}
    // The data is cast directly, so the variable must be a bool.
    Status Tick() override { return ToStatus(*static_cast<const bool*>(_flag.Data())); }
    void Abort() override {}

private:
    Variable& _flag;
};

class ConditionNode final : public Node {
public:
    ConditionNode(const bool& interrupted, ConditionTaskBase& task)
        : Node(interrupted)
        , _task(task) {}
    Status Tick() override { return ToStatus(_task.Check()); }
    // A check finishes within its tick, so there is nothing to end.
    void Abort() override {}

private:
    ConditionTaskBase& _task;
};

} // namespace

// Drives an action task through OnStart, OnUpdate and OnEnd. The running state is kept in the
// task, not in the node, and a start is matched by one OnEnd when the action finishes or is
// aborted.
class ActionNode final : public Node {
public:
    ActionNode(const bool& interrupted, ActionTaskBase& task)
        : Node(interrupted)
        , _task(task) {}

    Status Tick() override {
        ActionTaskBase& task = _task;
        if (!task._running) {
            task._running = true;
            // Clears an end request left from before this start, which would otherwise finish the
            // new run at once.
            task._endPending = false;
            task._endedWith = Status::Running;
            task.OnStart();
            if (Interrupted()) {
                return Status::Running; // the runner's abort gives it its OnEnd
            }
        }
        // An end requested in OnStart or between ticks finishes the action without another
        // OnUpdate.
        if (task._endPending) {
            return Finish(ToStatus(task._pendingSuccess));
        }
        Status status = task.OnUpdate();
        // A requested end overrides the returned status: with _pendingSuccess false, an OnUpdate
        // that returns Success still ends in Failure.
        if (task._endPending) {
            status = ToStatus(task._pendingSuccess);
        }
        return status == Status::Running ? Status::Running : Finish(status);
    }

    void Abort() override {
        if (_task._running) {
            // Running as the final status marks an action that was aborted and has no result of
            // its own.
            Finish(Status::Running);
        }
    }

private:
    Status Finish(Status status) {
        // The state is settled before OnEnd runs, so OnEnd can read how the action ended, and an
        // abort arriving afterwards finds it idle and does not call OnEnd twice.
        _task._running = false;
        _task._endPending = false;
        _task._endedWith = status;
        _task.OnEnd();
        return status;
    }

    ActionTaskBase& _task;
};

// Gives tasks their agent, blackboard and parameter variables.
class Binder {
public:
    static void Attach(BehaviorTask& task, const TaskInfo& info, core::Component& agent,
                       Blackboard& blackboard, const std::string& treeName) {
        // A refused agent throws out of the runner's constructor, so the mismatch shows at set-up
        // and not on the first tick.
        if (!task.AttachAgent(agent)) {
            throw std::logic_error("task " + info.Name + " of tree " + treeName +
                                   " cannot run on an agent of type " + typeid(agent).name());
        }
        task._blackboard = &blackboard;
    }
    static void BindParameter(BehaviorTask& task, std::size_t index, Variable& variable) {
        task._parameters.at(index)->_variable = &variable;
    }
};

} // namespace detail

TreeRunner::TreeRunner(std::shared_ptr<const BehaviorTreeAsset> tree, core::Component& agent)
    : _tree(std::move(tree)) {
    if (_tree == nullptr) {
        throw std::logic_error("a tree runner needs a tree");
    }
    // Kept in declaration order, so the variable indices in the node declarations can be used
    // directly.
    std::vector<Variable*> variables;
    variables.reserve(_tree->Variables().size());
    for (const VariableDecl& decl : _tree->Variables()) {
        // Constants are copied because the asset is shared: a task writing to its variable must
        // not change the value for other agents.
        auto own =
            decl.Constant != nullptr ? decl.Type->MakeCopy(decl.Constant.get()) : decl.Type->MakeDefault();
        variables.push_back(&_blackboard.Add(decl.Name, *decl.Type, std::move(own), decl.Bound));
    }

    const auto& decls = _tree->Nodes();
    _nodes.reserve(decls.size());
    // One node is pushed per declaration, so both lists have the same indices, which the linking
    // loop and the root lookup depend on.
    for (const NodeDecl& decl : decls) {
        std::unique_ptr<detail::Node> node;
        switch (decl.Kind) {
        case NodeKind::Sequence:
            node = std::make_unique<detail::SequenceNode>(_interrupted, Status::Failure);
            break;
        case NodeKind::Selector:
            node = std::make_unique<detail::SequenceNode>(_interrupted, Status::Success);
            break;
        case NodeKind::Parallel:
            node = std::make_unique<detail::ParallelNode>(_interrupted);
            break;
        case NodeKind::Repeat:
            node = std::make_unique<detail::RepeatNode>(_interrupted);
            break;
        case NodeKind::Inverter:
            node = std::make_unique<detail::InverterNode>(_interrupted);
            break;
        case NodeKind::WaitUntil:
            node = std::make_unique<detail::WaitUntilNode>(_interrupted);
            break;
        case NodeKind::Iterator:
            node = std::make_unique<detail::IteratorNode>(_interrupted, *variables.at(decl.Variable),
                                                          *variables.at(decl.Element), decl.Stop);
            break;
        case NodeKind::ListNotEmpty:
            node = std::make_unique<detail::ListNotEmptyNode>(_interrupted, *variables.at(decl.Variable));
            break;
        case NodeKind::IsTrue:
            node = std::make_unique<detail::IsTrueNode>(_interrupted, *variables.at(decl.Variable));
            break;
        case NodeKind::Action:
        case NodeKind::Condition: {
            std::unique_ptr<BehaviorTask> task = decl.Task->Make();
            detail::Binder::Attach(*task, *decl.Task, agent, _blackboard, _tree->Name());
            for (const ParameterBinding& binding : decl.Parameters) {
                Variable* variable = nullptr;
                if (binding.Variable >= 0) {
                    variable = variables.at(binding.Variable);
                } else {
                    const TaskParameterInfo& info = decl.Task->Parameters.at(binding.Parameter);
                    auto own = binding.Constant != nullptr ? info.Type->MakeCopy(binding.Constant.get())
                                                           : info.Type->MakeDefault();
                    // A private value stays outside the blackboard, so it cannot be found by name
                    // or bound by the agent. Its name, such as "NavigateAction.Distance", serves
                    // messages.
                    _privateVariables.push_back(std::make_unique<Variable>(
                        decl.Task->Name + "." + info.Name, *info.Type, std::move(own), false));
                    variable = _privateVariables.back().get();
                }
                detail::Binder::BindParameter(*task, binding.Parameter, *variable);
            }
            if (decl.Kind == NodeKind::Action) {
                // The cast is unchecked and relies on the declaration pairing Action nodes with
                // action tasks, and Condition nodes with condition tasks.
                node =
                    std::make_unique<detail::ActionNode>(_interrupted, static_cast<ActionTaskBase&>(*task));
            } else {
                node = std::make_unique<detail::ConditionNode>(_interrupted,
                                                               static_cast<ConditionTaskBase&>(*task));
            }
            _tasks.push_back(task.get());
            _ownedTasks.push_back(std::move(task));
            break;
        }
        }
        _nodes.push_back(std::move(node));
    }
    // Linking needs a second pass because a child may come later in the list than its parent.
    for (std::size_t i = 0; i < decls.size(); ++i) {
        for (std::size_t child : decls[i].Children) {
            _nodes[i]->Children.push_back(_nodes.at(child).get());
        }
    }
    _root = _nodes.at(_tree->Root()).get();
}

// Nothing is aborted here, so an action still running gets no OnEnd unless Stop was called first.
TreeRunner::~TreeRunner() {
    if (_ticking) {
        io::Log::Error("behaviour tree " + _tree->Name() + " destroyed during its own tick");
    }
}

void TreeRunner::Tick() {
    // A finished tree stays finished until it is reset, and a Tick called by a task from inside a
    // tick is ignored.
    if (_stopped || _finished || _ticking) {
        return;
    }
    // Checked on the first tick because the agent binds its fields after construction. Ticking
    // goes on regardless, with the variable's own value.
    if (!_checkedBindings) {
        _checkedBindings = true;
        for (const std::string& name : _blackboard.Unbound()) {
            io::Log::Error("behaviour tree " + _tree->Name() + ": variable \"" + name +
                           "\" is declared Bound but the agent bound no field to it");
        }
    }
    _ticking = true;
    const Status status = _root->Tick();
    // Cleared before the abort below, so that a Restart or Stop from an OnEnd takes the direct
    // path and does not leave a request for a later tick.
    _ticking = false;
    if (_interrupted) {
        _interrupted = false;
        const bool stop = _stopPending;
        _stopPending = false;
        // The result of an interrupted tick is discarded, and Reset sets the last status to
        // Running.
        Reset();
        // Set after Reset, so the request made during the tick wins over a Restart or Stop that an
        // OnEnd makes during the abort.
        _stopped = stop;
        return;
    }
    _lastStatus = status;
    _finished = status != Status::Running;
}

void TreeRunner::Restart() {
    if (_ticking) {
        _interrupted = true;
        // The last call in a tick wins: Stop followed by Restart restarts the tree.
        _stopPending = false;
        return;
    }
    // Nothing is ticked here; the next Tick starts again from the root.
    Reset();
    _stopped = false;
}

void TreeRunner::Stop() {
    if (_ticking) {
        _interrupted = true;
        _stopPending = true;
        return;
    }
    Reset();
    _stopped = true;
}

// Ends what is running and forgets the result, but leaves the variables alone, so values written
// by tasks survive a restart.
void TreeRunner::Reset() {
    if (_resetting) {
        return; // an OnEnd that restarts the tree again
    }
    _resetting = true;
    // Idle nodes ignore the abort, so a tree that has finished or never started can be reset too.
    _root->Abort();
    _resetting = false;
    _finished = false;
    _lastStatus = Status::Running;
}

} // namespace engine::bt

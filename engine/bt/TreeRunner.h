#pragma once

#include "engine/bt/BehaviorTask.h"
#include "engine/bt/BehaviorTreeAsset.h"
#include "engine/bt/Blackboard.h"
#include "engine/bt/Status.h"

#include <memory>
#include <vector>

namespace engine::core {
class Component;
}

namespace engine::bt {

namespace detail {
class Node;
}

// One agent's instance of a tree: its task objects, its blackboard and the running state. Made
// once when the agent's object is made; a tick allocates nothing.
//
// Tick() runs the tree once. A composite whose child finishes moves on to the next child in the
// same tick; a Repeat starts its finished child again only on the next tick, so one tick makes at
// most one pass. There are no conditional aborts: a condition that passed is not tested again
// while a later sibling runs.
//
// Restart() and Stop() may be called at any time, also from a task during a tick (an agent that
// is despawned by its own task): the tick then ends as soon as the current task returns, nothing
// else of the tree runs, and the running action gets its OnEnd once, after the task returned.
// The runner must not be destroyed during its own tick.
class TreeRunner {
public:
    // Throws std::logic_error when a task of the tree needs another agent type.
    TreeRunner(std::shared_ptr<const BehaviorTreeAsset> tree, core::Component& agent);
    ~TreeRunner();
    TreeRunner(const TreeRunner&) = delete;
    TreeRunner& operator=(const TreeRunner&) = delete;

    const BehaviorTreeAsset& Tree() const { return *_tree; }
    Blackboard& GetBlackboard() { return _blackboard; }

    // Runs one tick (nothing while stopped, nor once a root that is no Repeat has ended, nor when
    // called from inside its own tick). The first tick logs an error for each variable
    // declared "Bound" that the agent left unbound.
    void Tick();
    // Ends whatever runs (OnEnd of the running action) and starts from the root on the next tick;
    // also ends a Stop().
    void Restart();
    // Ends whatever runs; ticks do nothing until Restart().
    void Stop();

    bool IsTicking() const { return _ticking; }
    bool IsStopped() const { return _stopped; }
    // The root's result after the last tick (Running before the first).
    Status LastStatus() const { return _lastStatus; }

    // The task objects of this instance in tree order, e.g. for an agent that needs one of them.
    const std::vector<BehaviorTask*>& Tasks() const { return _tasks; }
    template <class T>
    T* FindTask() const {
        for (BehaviorTask* task : _tasks) {
            if (auto* typed = dynamic_cast<T*>(task)) {
                return typed;
            }
        }
        return nullptr;
    }

private:
    void Reset();

    std::shared_ptr<const BehaviorTreeAsset> _tree;
    Blackboard _blackboard;
    std::vector<std::unique_ptr<Variable>> _privateVariables; // task parameters mapped to no variable
    std::vector<std::unique_ptr<BehaviorTask>> _ownedTasks;
    std::vector<BehaviorTask*> _tasks;
    std::vector<std::unique_ptr<detail::Node>> _nodes; // in the asset's order
    detail::Node* _root = nullptr;
    Status _lastStatus = Status::Running;
    bool _ticking = false;
    bool _interrupted = false; // a Restart or Stop came during the tick
    bool _stopPending = false;
    bool _stopped = false;
    bool _finished = false; // a root that is no Repeat ended; ticks wait for Restart()
    bool _resetting = false;
    bool _checkedBindings = false;
};

} // namespace engine::bt

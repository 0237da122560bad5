#pragma once

#include "engine/bt/Blackboard.h"
#include "engine/bt/Status.h"
#include "engine/core/Component.h"

#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine::bt {

class BehaviorTask;
namespace detail {
class ActionNode;
class Binder;
} // namespace detail

// The untyped side of a task parameter: its name and type, and the variable it reads and writes.
class ParameterBase {
public:
    ParameterBase(const ParameterBase&) = delete;
    ParameterBase& operator=(const ParameterBase&) = delete;

    const std::string& Name() const { return _name; }
    std::type_index Type() const { return _type; }
    // The variable the tree instance bound it to (a private one when the tree maps it to none).
    Variable* BoundVariable() const { return _variable; }

protected:
    ParameterBase(BehaviorTask& owner, std::string name, std::type_index type);

    Variable* _variable = nullptr;

private:
    friend class detail::Binder;

    std::string _name;
    std::type_index _type;
};

// A named task field bound by name to a blackboard variable of the same type. Declare it as a
// member of the task: `Parameter<IPathFinder*> PathFinder{*this, "PathFinder"};`. Reads and writes
// go through the variable, so tasks that share a variable share its value, and a variable bound
// to an agent field reads and writes that field.
template <class T>
class Parameter final : public ParameterBase {
public:
    Parameter(BehaviorTask& owner, std::string name)
        : ParameterBase(owner, std::move(name), typeid(T)) {}

    T& Value() const { return *static_cast<T*>(_variable->Data()); }
    void Set(T value) const { Value() = std::move(value); }
    T& operator*() const { return Value(); }
};

// Base of every leaf task. A task is default-constructible; the tree instance gives it its agent
// and binds its parameters once, when the agent's instance is made.
class BehaviorTask {
public:
    virtual ~BehaviorTask() = default;
    BehaviorTask(const BehaviorTask&) = delete;
    BehaviorTask& operator=(const BehaviorTask&) = delete;

    const std::vector<ParameterBase*>& Parameters() const { return _parameters; }
    // The instance's blackboard, for tasks that read a variable by name ("Current Element").
    Blackboard& GetBlackboard() const { return *_blackboard; }

protected:
    BehaviorTask() = default;

private:
    friend class ParameterBase;
    friend class detail::Binder;

    // True when `agent` is of the task's agent type (kept typed by the subclass).
    virtual bool AttachAgent(core::Component& agent) = 0;

    std::vector<ParameterBase*> _parameters;
    Blackboard* _blackboard = nullptr;
};

// A leaf that runs over several ticks.
//   OnStart   when the tree enters the leaf;
//   OnUpdate  on that same tick and every tick after, until it returns Success or Failure;
//   OnEnd     exactly once when a started leaf is left: on its own result, or when the tree is
//             restarted or stopped while it runs (EndedWith() is then Running).
class ActionTaskBase : public BehaviorTask {
public:
    // Ends the running action with the given result. From the action's own OnStart or OnUpdate it
    // takes effect as soon as that call returns (over whatever OnUpdate returned); from anywhere
    // else (a tween callback, another task) the runner applies it the next time it reaches the
    // action, without calling OnUpdate. Ignored while the action is not running.
    void EndAction(bool success);
    bool IsRunning() const { return _running; }

protected:
    virtual void OnStart() {}
    virtual Status OnUpdate() { return Status::Running; }
    virtual void OnEnd() {}

    // Inside OnEnd: Success, Failure, or Running when the action was interrupted.
    Status EndedWith() const { return _endedWith; }

private:
    friend class detail::ActionNode;

    bool _running = false;
    bool _endPending = false;
    bool _pendingSuccess = false;
    Status _endedWith = Status::Running;
};

// A leaf that answers at once; it succeeds when Check() is true. A condition may act as well (the
// forklift's job conditions claim the job they find): nothing re-tests it once a later sibling runs.
class ConditionTaskBase : public BehaviorTask {
public:
    virtual bool Check() = 0;
};

// Typed agent access. TAgent is the agent's component class (or any base of it).
template <class TAgent>
class ActionTask : public ActionTaskBase {
public:
    TAgent& Agent() const { return *_agent; }

private:
    bool AttachAgent(core::Component& agent) override {
        _agent = dynamic_cast<TAgent*>(&agent);
        return _agent != nullptr;
    }

    TAgent* _agent = nullptr;
};

template <class TAgent>
class ConditionTask : public ConditionTaskBase {
public:
    TAgent& Agent() const { return *_agent; }

private:
    bool AttachAgent(core::Component& agent) override {
        _agent = dynamic_cast<TAgent*>(&agent);
        return _agent != nullptr;
    }

    TAgent* _agent = nullptr;
};

} // namespace engine::bt

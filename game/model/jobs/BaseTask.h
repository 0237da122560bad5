#pragma once

// The tasks that make up a job.
//   - BaseTask: id, name, observable completed flag
//   - ForkLiftTask, CrusherTask: a forklift or crusher step, removed by the job board when done
//   - NavigateToDestinationTask: a drive along a path (no job uses it yet)
// The tow truck's own tasks are in TowTruckTasks.h.

#include "game/model/jobs/ForkLiftTaskType.h"

#include "engine/rx/ReactiveProperty.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace AppData::Entities {

class BaseTask : public std::enable_shared_from_this<BaseTask> {
public:
    BaseTask(std::int64_t id, std::string name, std::string_view actionNode = {})
        : Id(id)
        , Name(std::move(name))
        , ActionNode(actionNode) {}
    virtual ~BaseTask() = default;
    BaseTask(const BaseTask&) = delete;
    BaseTask& operator=(const BaseTask&) = delete;

    virtual std::string ToString() const { return Name; }

    const std::int64_t Id;
    const std::string Name;
    // Set true, then ended, when the task is done; a tow-truck job waits for all of its tasks' ends.
    const engine::rx::IReadOnlyReactiveProperty<bool>& Completed() const { return _completed; }
    // Nothing starts a task yet.
    const engine::rx::IReadOnlyReactiveProperty<bool>& Started() const { return _started; }
    // The name of the agent activity that carries the task out; empty for board-run tasks.
    const std::string_view ActionNode;

protected:
    // Marks the task done and ends its Completed stream.
    void MarkCompleted() {
        _completed.Set(true);
        _completed.Complete();
    }

private:
    engine::rx::ReactiveProperty<bool> _completed{false};
    engine::rx::ReactiveProperty<bool> _started{false};
};

class ForkLiftTask final : public BaseTask {
public:
    ForkLiftTask(std::int64_t id, glm::vec3 destination, ForkLiftTaskType taskType)
        : BaseTask(id, "ForkLiftTask")
        , Destination(destination)
        , TaskType(taskType) {}

    const glm::vec3 Destination;
    const ForkLiftTaskType TaskType;
};

class CrusherTask final : public BaseTask {
public:
    CrusherTask(std::int64_t id, CrusherTaskType taskType)
        : BaseTask(id, "Crushing")
        , TaskType(taskType) {}

    const CrusherTaskType TaskType;
};

class NavigateToDestinationTask : public BaseTask {
public:
    NavigateToDestinationTask(std::int64_t id, std::string name, std::vector<glm::vec3> path)
        : BaseTask(id, std::move(name))
        , Path(std::move(path)) {}
    ~NavigateToDestinationTask() override = 0;

    const std::vector<glm::vec3> Path;
};

inline NavigateToDestinationTask::~NavigateToDestinationTask() = default;

} // namespace AppData::Entities

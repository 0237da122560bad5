#pragma once

#include "game/model/jobs/BaseTask.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace AppData::Entities {

using TaskList = std::vector<std::shared_ptr<BaseTask>>;

// A forklift or crusher job: the tasks still to do, first one next. Forklifts ask the job board for
// jobs by JobType.
class IJob {
public:
    virtual ~IJob() = default;
    virtual std::int64_t Id() const = 0;
    virtual void SetId(std::int64_t id) = 0;
    virtual const std::string& JobType() const = 0;
    virtual void SetJobType(std::string jobType) = 0;
    virtual TaskList& Tasks() = 0;
    virtual const TaskList& Tasks() const = 0;
    virtual void SetTasks(TaskList tasks) = 0;
};

// The plain storage of a job's three properties, shared by every job kind.
class JobBase : public IJob {
public:
    std::int64_t Id() const override { return _id; }
    void SetId(std::int64_t id) override { _id = id; }
    const std::string& JobType() const override { return _jobType; }
    void SetJobType(std::string jobType) override { _jobType = std::move(jobType); }
    TaskList& Tasks() override { return _tasks; }
    const TaskList& Tasks() const override { return _tasks; }
    void SetTasks(TaskList tasks) override { _tasks = std::move(tasks); }

private:
    std::int64_t _id = 0;
    std::string _jobType;
    TaskList _tasks;
};

} // namespace AppData::Entities

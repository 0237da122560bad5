#pragma once

#include "engine/bt/BehaviorTask.h"
#include "engine/bt/BehaviorTreeAsset.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/bt/TreeRunner.h"
#include "engine/content/ContentNode.h"
#include "engine/core/Component.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::bt::testing {

// A job an agent carries, as the game's task lists do.
struct Job {
    int Number = 0;
};

// The agent of the test trees: scripts the results of its leaves by leaf id and records what the
// tree did to them ("start 1", "update 1", "end 1 Success", "check 2").
class TestAgent : public core::Component {
public:
    std::vector<std::string> Events;
    std::map<int, std::deque<Status>> Updates; // per leaf; Running once the script runs out
    std::map<int, bool> Checks;                // per condition; false when missing
    std::map<int, std::function<void()>> OnUpdateHooks;

    // Agent fields that trees bind.
    std::vector<std::shared_ptr<Job>> Jobs;
    std::unique_ptr<Job> Carried; // owned by the agent for one visit
    Job* Held = nullptr;          // what its tasks see of it
    float Speed = 0.0f;
    bool Ready = false;

    Status NextUpdate(int id) {
        auto& script = Updates[id];
        if (script.empty()) {
            return Status::Running;
        }
        const Status status = script.front();
        script.pop_front();
        return status;
    }
};

inline const char* Name(Status status) {
    switch (status) {
    case Status::Running:
        return "Running";
    case Status::Success:
        return "Success";
    case Status::Failure:
        return "Failure";
    }
    return "?";
}

// "Act" with parameter Id: follows the agent's script.
class ScriptedAction final : public ActionTask<TestAgent> {
public:
    Parameter<int> Id{*this, "Id"};

protected:
    void OnStart() override { Agent().Events.push_back("start " + std::to_string(*Id)); }
    Status OnUpdate() override {
        Agent().Events.push_back("update " + std::to_string(*Id));
        if (auto found = Agent().OnUpdateHooks.find(*Id); found != Agent().OnUpdateHooks.end()) {
            const auto hook = found->second; // a hook may remove itself
            hook();
        }
        return Agent().NextUpdate(*Id);
    }
    void OnEnd() override {
        Agent().Events.push_back("end " + std::to_string(*Id) + " " + Name(EndedWith()));
    }
};

// "Cond" with parameter Id: the agent's answer.
class ScriptedCondition final : public ConditionTask<TestAgent> {
public:
    Parameter<int> Id{*this, "Id"};

    bool Check() override {
        Agent().Events.push_back("check " + std::to_string(*Id));
        return Agent().Checks[*Id];
    }
};

// "Record": writes the current job's number and the speed into the agent's events; "Bump" adds one
// to its Counter parameter each update and succeeds.
class RecordJob final : public ActionTask<TestAgent> {
public:
    Parameter<std::shared_ptr<Job>> Current{*this, "Job"};
    Parameter<float> Speed{*this, "Speed"};

protected:
    Status OnUpdate() override {
        Agent().Events.push_back("job " + std::to_string(Current.Value() ? Current.Value()->Number : -1) +
                                 " speed " + std::to_string(static_cast<int>(*Speed)));
        return Status::Success;
    }
};

class Bump final : public ActionTask<core::Component> {
public:
    Parameter<int> Counter{*this, "Counter"};

protected:
    Status OnUpdate() override {
        ++Counter.Value();
        return Status::Success;
    }
};

// "Touch": reads the held job, which a despawn has freed if the tree went on after it.
class Touch final : public ActionTask<TestAgent> {
public:
    Parameter<Job*> Held{*this, "Held"};

protected:
    Status OnUpdate() override {
        Agent().Events.push_back("touch " + std::to_string(Held.Value()->Number));
        return Status::Success;
    }
};

class OtherAgent : public core::Component {};

class OtherAgentAction final : public ActionTask<OtherAgent> {};

inline void RegisterTestTasks(TaskRegistry& registry) {
    registry.RegisterType<std::shared_ptr<Job>>("Job");
    registry.RegisterListType<std::vector<std::shared_ptr<Job>>>("List<Job>");
    registry.RegisterTask<ScriptedAction>("Act");
    registry.RegisterTask<ScriptedCondition>("Cond");
    registry.RegisterTask<RecordJob>("Record");
    registry.RegisterTask<Bump>("Bump");
    registry.RegisterType<Job*>("JobRef");
    registry.RegisterTask<Touch>("Touch");
    registry.RegisterTask<OtherAgentAction>("OtherAgentAction");
}

inline std::shared_ptr<BehaviorTreeAsset> ParseTree(const TaskRegistry& registry, const std::string& json,
                                                    const std::string& file = "trees/Test.json") {
    return LoadBehaviorTree(content::ContentNode::Parse(file, json), registry);
}

// A tree over the test tasks: {"Variables": ..., "Root": <root>}.
inline std::string TreeJson(const std::string& root, const std::string& variables = "{}") {
    return R"({"type": "BehaviorTree", "Variables": )" + variables + R"(, "Root": )" + root + "}";
}

inline std::string Act(int id) {
    return R"({"Node": "Action", "Task": "Act", "Parameters": {"Id": {"Value": )" + std::to_string(id) +
           "}}}";
}

inline std::string Cond(int id) {
    return R"({"Node": "Condition", "Task": "Cond", "Parameters": {"Id": {"Value": )" + std::to_string(id) +
           "}}}";
}

inline std::string Composite(const std::string& kind, const std::vector<std::string>& children) {
    std::string json = R"({"Node": ")" + kind + R"(", "Children": [)";
    for (std::size_t i = 0; i < children.size(); ++i) {
        json += (i == 0 ? "" : ", ") + children[i];
    }
    return json + "]}";
}

inline std::string Decorator(const std::string& kind, const std::string& child) {
    return R"({"Node": ")" + kind + R"(", "Child": )" + child + "}";
}

// A registry with the test tasks, an agent and a runner for one tree.
class TreeFixture {
public:
    TreeFixture() { RegisterTestTasks(Registry); }

    TreeRunner& MakeRunner(const std::string& json) {
        Tree = ParseTree(Registry, json);
        Runner = std::make_unique<TreeRunner>(Tree, Agent);
        return *Runner;
    }

    TaskRegistry Registry;
    TestAgent Agent;
    std::shared_ptr<BehaviorTreeAsset> Tree;
    std::unique_ptr<TreeRunner> Runner;
};

} // namespace engine::bt::testing

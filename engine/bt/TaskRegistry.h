#pragma once

#include "engine/bt/BehaviorTask.h"
#include "engine/bt/BlackboardType.h"

#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine::bt {

enum class TaskKind { Action, Condition };

struct TaskParameterInfo {
    std::string Name;
    const BlackboardType* Type = nullptr;
};

struct TaskInfo {
    std::string Name;
    TaskKind Kind = TaskKind::Action;
    std::vector<TaskParameterInfo> Parameters; // in declaration order
    std::unique_ptr<BehaviorTask> (*Make)() = nullptr;

    const TaskParameterInfo* FindParameter(std::string_view name) const;
};

// What tree files may name: blackboard types and tasks. The engine's value types are there from
// the start: "float", "int", "bool", "Vec3" (glm::vec3). Registering is set-up work; mistakes in
// it (a duplicate name, a parameter of an unregistered type) throw std::logic_error.
class TaskRegistry {
public:
    TaskRegistry();
    TaskRegistry(const TaskRegistry&) = delete;
    TaskRegistry& operator=(const TaskRegistry&) = delete;

    // A value type without constants in tree files, typically an interface pointer ("IPathFinder*"
    // registered as "IPathFinder"). Its variables start as T{}.
    template <class T>
    void RegisterType(std::string name) {
        static_assert(std::is_default_constructible_v<T> && std::is_copy_assignable_v<T>);
        auto type = std::make_unique<BlackboardType>();
        type->Name = std::move(name);
        type->Type = typeid(T);
        type->MakeDefault = &detail::MakeDefault<T>;
        type->MakeCopy = &detail::MakeCopy<T>;
        Add(std::move(type));
    }

    // A list an Iterator can walk (std::vector<E> or anything iterable with a value_type). Its
    // element type must be registered first.
    template <class TList>
    void RegisterListType(std::string name) {
        auto type = std::make_unique<BlackboardType>();
        type->Name = std::move(name);
        type->Type = typeid(TList);
        type->MakeDefault = &detail::MakeDefault<TList>;
        type->MakeCopy = &detail::MakeCopy<TList>;
        type->Element = &RequireType(typeid(typename TList::value_type), type->Name);
        type->IsEmpty = &detail::IsEmpty<TList>;
        type->MakeSnapshot = &detail::MakeSnapshot<TList>;
        Add(std::move(type));
    }

    // A task by its name in tree files. TTask derives from ActionTask<A> or ConditionTask<A>.
    template <class TTask>
    void RegisterTask(std::string name) {
        static_assert(std::is_base_of_v<ActionTaskBase, TTask> || std::is_base_of_v<ConditionTaskBase, TTask>,
                      "a task derives from ActionTask<TAgent> or ConditionTask<TAgent>");
        AddTask(std::move(name),
                std::is_base_of_v<ActionTaskBase, TTask> ? TaskKind::Action : TaskKind::Condition,
                []() -> std::unique_ptr<BehaviorTask> { return std::make_unique<TTask>(); });
    }

    const BlackboardType* FindType(std::string_view name) const;
    const BlackboardType* FindType(std::type_index type) const;
    const TaskInfo* FindTask(std::string_view name) const;

private:
    void Add(std::unique_ptr<BlackboardType> type);
    const BlackboardType& RequireType(std::type_index type, const std::string& user) const;
    void AddTask(std::string name, TaskKind kind, std::unique_ptr<BehaviorTask> (*make)());

    std::vector<std::unique_ptr<BlackboardType>> _types;
    std::map<std::string, const BlackboardType*, std::less<>> _typesByName;
    std::map<std::type_index, const BlackboardType*> _typesById;
    std::map<std::string, std::unique_ptr<TaskInfo>, std::less<>> _tasks;
};

} // namespace engine::bt

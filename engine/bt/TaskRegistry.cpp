/*
 * Keeps the tables that turn names in tree files into blackboard types and tasks. Types go in
 * first, since a list type looks up its element type and a task looks up its parameter types on
 * registration. The descriptors are owned here and handed out as raw pointers, so the registry has
 * to outlive whatever holds them.
 */
#include "engine/bt/TaskRegistry.h"

#include "engine/content/ContentNode.h"

namespace engine::bt {

namespace {

// The general template has no body; reading a constant works for the four specialisations below.
template <class T>
void ReadConstant(const content::ContentNode& value, void* storage);

template <>
void ReadConstant<float>(const content::ContentNode& value, void* storage) {
    *static_cast<float*>(storage) = value.AsFloat();
}
template <>
void ReadConstant<int>(const content::ContentNode& value, void* storage) {
    *static_cast<int*>(storage) = value.AsInt();
}
template <>
void ReadConstant<bool>(const content::ContentNode& value, void* storage) {
    *static_cast<bool*>(storage) = value.AsBool();
}
template <>
void ReadConstant<glm::vec3>(const content::ContentNode& value, void* storage) {
    *static_cast<glm::vec3*>(storage) = value.AsVec3();
}

} // namespace

const TaskParameterInfo* TaskInfo::FindParameter(std::string_view name) const {
    for (const auto& parameter : Parameters) {
        if (parameter.Name == name) {
            return &parameter;
        }
    }
    return nullptr;
}

TaskRegistry::TaskRegistry() {
    RegisterType<float>("float");
    RegisterType<int>("int");
    RegisterType<bool>("bool");
    RegisterType<glm::vec3>("Vec3");
    // The indices follow the order of the four calls above, so a type registered before or between
    // them would shift the readers onto the wrong types.
    _types[0]->ReadConstant = &ReadConstant<float>;
    _types[1]->ReadConstant = &ReadConstant<int>;
    _types[2]->ReadConstant = &ReadConstant<bool>;
    _types[3]->ReadConstant = &ReadConstant<glm::vec3>;
}

const BlackboardType* TaskRegistry::FindType(std::string_view name) const {
    const auto found = _typesByName.find(name);
    return found == _typesByName.end() ? nullptr : found->second;
}

const BlackboardType* TaskRegistry::FindType(std::type_index type) const {
    const auto found = _typesById.find(type);
    return found == _typesById.end() ? nullptr : found->second;
}

const TaskInfo* TaskRegistry::FindTask(std::string_view name) const {
    const auto found = _tasks.find(name);
    return found == _tasks.end() ? nullptr : found->second.get();
}

// Both checks come before the first change, so a refused type leaves the tables as they were.
// Registering float again as "Real" passes the name check and fails the second one, which reports
// the existing name "float".
void TaskRegistry::Add(std::unique_ptr<BlackboardType> type) {
    if (_typesByName.count(type->Name) != 0) {
        throw std::logic_error("blackboard type \"" + type->Name + "\" registered twice");
    }
    if (_typesById.count(type->Type) != 0) {
        throw std::logic_error("blackboard type \"" + type->Name + "\" is already registered as \"" +
                               _typesById.at(type->Type)->Name + "\"");
    }
    // The maps take the raw pointer before the move into _types empties the unique_ptr.
    _typesByName.emplace(type->Name, type.get());
    _typesById.emplace(type->Type, type.get());
    _types.push_back(std::move(type));
}

const BlackboardType& TaskRegistry::RequireType(std::type_index type, const std::string& user) const {
    const BlackboardType* found = FindType(type);
    if (found == nullptr) {
        throw std::logic_error(user + " uses a type that is not registered as a blackboard type (" +
                               std::string(type.name()) + ")");
    }
    return *found;
}

void TaskRegistry::AddTask(std::string name, TaskKind kind, std::unique_ptr<BehaviorTask> (*make)()) {
    if (_tasks.count(name) != 0) {
        throw std::logic_error("task \"" + name + "\" registered twice");
    }
    auto info = std::make_unique<TaskInfo>();
    info->Name = name;
    info->Kind = kind;
    info->Make = make;
    // A probe instance tells the parameters the task declares as members.
    const std::unique_ptr<BehaviorTask> probe = make();
    for (const ParameterBase* parameter : probe->Parameters()) {
        if (info->FindParameter(parameter->Name()) != nullptr) {
            throw std::logic_error("task \"" + name + "\" declares parameter \"" + parameter->Name() +
                                   "\" twice");
        }
        // The position in this list is the index later used to bind the parameter in a fresh task
        // object, so a task has to declare its parameters in the same order each time it is made.
        info->Parameters.push_back(
            {parameter->Name(),
             &RequireType(parameter->Type(), "parameter " + name + "." + parameter->Name())});
    }
    // The task is entered last, so a throw above leaves no half-described entry behind.
    _tasks.emplace(std::move(name), std::move(info));
}

} // namespace engine::bt

/*
 * Holds the variables of a tree instance and finds them by a linear search on the name, which
 * adding, binding and typed access share. Values are reached through a data pointer that starts at
 * the variable's own storage and moves to an agent field when bound.
 */
#include "engine/bt/Blackboard.h"

namespace engine::bt {

// _data is read from _own because the parameter has been moved from by then, so _own must stay
// declared before _data.
Variable::Variable(std::string name, const BlackboardType& type, std::shared_ptr<void> own, bool needsBinding)
    : _name(std::move(name))
    , _type(&type)
    , _own(std::move(own))
    , _data(_own.get())
    , _needsBinding(needsBinding) {}

Variable& Blackboard::Add(std::string name, const BlackboardType& type, std::shared_ptr<void> own,
                          bool needsBinding) {
    if (Find(name) != nullptr) {
        throw std::logic_error("blackboard variable \"" + name + "\" declared twice");
    }
    // A separate allocation per variable keeps the returned references valid when the vector
    // grows.
    _variables.push_back(std::make_unique<Variable>(std::move(name), type, std::move(own), needsBinding));
    return *_variables.back();
}

Variable* Blackboard::Find(std::string_view name) {
    for (const auto& variable : _variables) {
        if (variable->Name() == name) {
            return variable.get();
        }
    }
    return nullptr;
}

const Variable* Blackboard::Find(std::string_view name) const {
    return const_cast<Blackboard*>(this)->Find(name);
}

std::vector<std::string> Blackboard::Unbound() const {
    std::vector<std::string> names;
    for (const auto& variable : _variables) {
        if (variable->NeedsBinding() && !variable->IsBound()) {
            names.push_back(variable->Name());
        }
    }
    return names;
}

Variable& Blackboard::Require(std::string_view name) {
    Variable* variable = Find(name);
    if (variable == nullptr) {
        throw std::logic_error("no blackboard variable \"" + std::string(name) + "\"");
    }
    return *variable;
}

// The match is exact, with no conversion: an int variable refuses a float field, because the
// storage is later cast directly.
void Blackboard::CheckType(const Variable& variable, std::type_index type) {
    if (variable.Type().Type != type) {
        throw std::logic_error("blackboard variable \"" + variable.Name() + "\" is a " +
                               variable.Type().Name + " and cannot be bound to a field of another type");
    }
}

} // namespace engine::bt

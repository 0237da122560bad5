#pragma once

#include "engine/bt/BlackboardType.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine::bt {

// One named, typed variable of a tree instance. It holds its own value (a constant from the tree
// file, or a default-made value the tasks share) until an agent binds it to one of its fields;
// from then on every read and write goes to that field.
class Variable {
public:
    Variable(std::string name, const BlackboardType& type, std::shared_ptr<void> own, bool needsBinding);

    const std::string& Name() const { return _name; }
    const BlackboardType& Type() const { return *_type; }
    // Declared "Bound" in the tree file: the agent is expected to bind it.
    bool NeedsBinding() const { return _needsBinding; }
    bool IsBound() const { return _data != _own.get(); }

    void* Data() const { return _data; }
    template <class T>
    T& As() const {
        if (_type->Type != typeid(T)) {
            throw std::logic_error("blackboard variable \"" + _name + "\" is a " + _type->Name);
        }
        return *static_cast<T*>(_data);
    }

    // Points the variable at external storage of its own type (an agent field).
    void BindTo(void* field) { _data = field; }
    // Back to the variable's own value.
    void Unbind() { _data = _own.get(); }

private:
    std::string _name;
    const BlackboardType* _type;
    std::shared_ptr<void> _own;
    void* _data;
    bool _needsBinding;
};

// The variables of one tree instance, in the order the tree file declares them.
class Blackboard {
public:
    Blackboard() = default;
    Blackboard(const Blackboard&) = delete;
    Blackboard& operator=(const Blackboard&) = delete;

    Variable& Add(std::string name, const BlackboardType& type, std::shared_ptr<void> own, bool needsBinding);

    Variable* Find(std::string_view name);
    const Variable* Find(std::string_view name) const;
    std::size_t Size() const { return _variables.size(); }
    Variable& At(std::size_t index) { return *_variables[index]; }

    // Binds a variable to an agent field that outlives the tree instance (or until rebound).
    // False when the tree declares no such variable (trees need not use every agent field);
    // std::logic_error when the variable has another type.
    template <class T>
    bool Bind(std::string_view name, T& field) {
        Variable* variable = Find(name);
        if (variable == nullptr) {
            return false;
        }
        CheckType(*variable, typeid(T));
        variable->BindTo(&field);
        return true;
    }

    // Typed access by name; std::logic_error for an unknown name or another type.
    template <class T>
    T& Get(std::string_view name) {
        return Require(name).As<T>();
    }
    template <class T>
    void Set(std::string_view name, T value) {
        Require(name).As<T>() = std::move(value);
    }

    // Names of the variables declared "Bound" that no agent field has been bound to yet.
    std::vector<std::string> Unbound() const;

private:
    Variable& Require(std::string_view name);
    static void CheckType(const Variable& variable, std::type_index type);

    std::vector<std::unique_ptr<Variable>> _variables;
};

} // namespace engine::bt

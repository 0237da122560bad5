#include "engine/bt/BehaviorTask.h"

namespace engine::bt {

ParameterBase::ParameterBase(BehaviorTask& owner, std::string name, std::type_index type)
    : _name(std::move(name))
    , _type(type) {
    owner._parameters.push_back(this);
}

void ActionTaskBase::EndAction(bool success) {
    if (!_running) {
        return; // a late callback of a run that has already ended
    }
    _endPending = true;
    _pendingSuccess = success;
}

} // namespace engine::bt

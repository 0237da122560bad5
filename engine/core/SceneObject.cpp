/*
 * Passes changes of an object's active flag, its destruction and new components on to the owning
 * scene, which runs the lifecycle.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Scene.h"

#include <stdexcept>

namespace engine::core {

SceneObject::SceneObject(Scene& scene, std::string name, std::uint64_t creationIndex)
    : _scene(&scene)
    , _name(std::move(name))
    , _creationIndex(creationIndex)
    , _transform(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    _scene->ChangeActive(*this);
}

void SceneObject::Destroy() {
    _scene->Destroy(*this);
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    if (component == nullptr) {
        throw std::invalid_argument("SceneObject.AddComponent: no component given for " + _name);
    }
    if (component->_object != nullptr) {
        throw std::invalid_argument("SceneObject.AddComponent: the component already belongs to " +
                                    component->_object->Name());
    }
    Component& result = *component;
    result._object = this;
    // The index is the size before the push, so the first component gets 0. Owner, index and
    // ownership are all set before the scene is told, because its lifecycle code may already use
    // them.
    result._index = static_cast<std::uint32_t>(_components.size());
    _components.push_back(std::move(component));
    _scene->OnComponentAttached(result);
    return result;
}

} // namespace engine::core

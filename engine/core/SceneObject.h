/*
 * Defines the scene node that owns components and searches for them by type, on itself, up through
 * its parents or down through its children. The searches use dynamic_cast, so a base class or
 * interface works as the type, and matches on one object come in the order they were attached.
 * Component's forwarding methods are defined at the end, where SceneObject is complete.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::core {

// Only declared, because Scene.h includes this header; code that calls into the scene belongs in
// the source file.
class Scene;

// A node of a scene: name, tag, layer, active flag, transform and the components it owns.
// Objects are made and owned by their Scene (Scene::CreateObject) and live until it unloads
// or Destroy takes effect at the end of the frame.
class SceneObject {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene& GetScene() const { return *_scene; }
    // Creation order within the scene; the update order follows it.
    std::uint64_t CreationIndex() const { return _creationIndex; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        // The component's constructor runs before Attach sets its owner, so it must not use the
        // object, transform or scene. The reference stays valid because moving the pointer does
        // not move the component.
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        Attach(std::move(component));
        return result;
    }
    // Takes ownership; a null component or one that already has an owner throws
    // std::invalid_argument.
    Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    std::size_t ComponentCount() const { return _components.size(); }
    Component& ComponentAt(std::size_t index) const { return *_components.at(index); }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                return typed;
            }
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        out.clear();
        AppendComponents(out);
    }
    // This object first, then its parent and so on up; the active state does not matter.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* node = &_transform; node != nullptr; node = node->Parent()) {
            if (T* found = node->Object().GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    // Depth first, this object first, children in order; inactive objects are skipped unless asked
    // for, objects waiting for destruction always.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // A failed test cuts off the whole branch, since the children are reached only through
        // this object. The caller's loop then goes on with the next sibling.
        if (_destroyPending || (!includeInactive && !_activeInHierarchy)) {
            return nullptr;
        }
        if (T* found = GetComponent<T>()) {
            return found;
        }
        for (const Transform* child : _transform.Children()) {
            if (T* found = child->Object().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(bool includeInactive, std::vector<T*>& out) const {
        // Cleared only here, at the top of the search. The recursion uses the appending form, so a
        // root with children A and B gives the root's matches, then those of A's branch, then B's.
        out.clear();
        AppendComponentsInChildren(includeInactive, out);
    }
    template <class T>
    void AppendComponentsInChildren(bool includeInactive, std::vector<T*>& out) const {
        if (_destroyPending || (!includeInactive && !_activeInHierarchy)) {
            return;
        }
        AppendComponents(out);
        for (const Transform* child : _transform.Children()) {
            child->Object().AppendComponentsInChildren(includeInactive, out);
        }
    }

    // Destroyed at the end of the frame with its children; OnDisable and OnDestroy run then.
    void Destroy();
    bool IsDestroyed() const { return _destroyPending; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    SceneObject(Scene& scene, std::string name, std::uint64_t creationIndex);
    Component& Attach(std::unique_ptr<Component> component);

    template <class T>
    void AppendComponents(std::vector<T*>& out) const {
        for (const auto& component : _components) {
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                out.push_back(typed);
            }
        }
    }

    Scene* _scene;
    std::string _name;
    // CompareTag("Untagged") is true until SetTag is called.
    std::string _tag = "Untagged";
    int _layer = 0;
    // The object's own switch, set by SetActive. The downward searches and IsActiveAndEnabled test
    // the hierarchy flag below instead.
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    // Hides the object and its branch from downward searches, while GetComponent and
    // GetComponentInParent still find its components.
    bool _destroyPending = false;
    std::uint64_t _creationIndex;
    Transform _transform;
    // Declared after the transform, so the components are destroyed first and the transform still
    // exists while their destructors run.
    std::vector<std::unique_ptr<Component>> _components;
};

// This and the other forwarding methods below need an attached component, as they use the owner
// without a check. Files that call the templates must include this header for their definitions.
inline Transform& Component::GetTransform() const {
    return _object->GetTransform();
}
inline Scene& Component::GetScene() const {
    return _object->GetScene();
}
inline bool Component::IsActiveAndEnabled() const {
    // The owner is tested before it is used, so a component that is not attached yet gives false.
    return _enabled && _object != nullptr && _object->ActiveInHierarchy();
}

template <class T>
T* Component::GetComponent() const {
    return _object->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
    return _object->GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _object->GetComponentInChildren<T>(includeInactive);
}
template <class T>
void Component::GetComponentsInChildren(bool includeInactive, std::vector<T*>& out) const {
    _object->GetComponentsInChildren<T>(includeInactive, out);
}

} // namespace engine::core

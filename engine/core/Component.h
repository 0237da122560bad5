#pragma once

#include "engine/core/FrameTime.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::core {

class SceneObject;
class Scene;
class Transform;

// Base of everything attached to a scene object. The scene calls the hooks:
//   Awake      once, when the component is added (after injection when made by a template or a scene load);
//   OnEnable   whenever it becomes enabled while its object is active in the hierarchy;
//   Start      once, before its first Update, at the start of the first frame it is enabled in;
//   Update     each frame while active and enabled, only after SetWantsUpdate(true);
//   OnDisable  whenever it stops being enabled and active;
//   OnDestroy  once, when its object is destroyed or its scene unloads.
// Only components that ask for updates sit in the scene's update list, so idle ones cost nothing per frame.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const { return *_object; }
    Transform& GetTransform() const;
    Scene& GetScene() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Lookups on the owning object, as SceneObject offers them.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(bool includeInactive, std::vector<T*>& out) const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update(const FrameTime&) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // May be called from the constructor; takes effect when the component is attached.
    void SetWantsUpdate(bool wantsUpdate);
    bool WantsUpdate() const { return _wantsUpdate; }

private:
    friend class SceneObject;
    friend class Scene;

    SceneObject* _object = nullptr;
    std::uint32_t _index = 0; // place among its object's components
    bool _enabled = true;
    bool _wantsUpdate = false;
    bool _awoken = false;
    bool _injected = false; // the creation hook has seen it
    bool _enableNotified = false;
    bool _started = false;
    bool _startQueued = false;
    bool _destroyed = false;
};

} // namespace engine::core

#include "engine/core/SceneObject.h"

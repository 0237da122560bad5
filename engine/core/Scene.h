#pragma once

#include "engine/core/Component.h"
#include "engine/core/FrameTime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::core {

// Called once for every component made inside a creation batch, before its Awake; the
// dependency-injection layer uses it to inject scene and template components.
using ComponentHook = std::function<void(Component&)>;

// One loaded scene: owns its objects, runs their lifecycle and answers queries over them.
// Queries walk the hierarchy depth first (top-level objects in order, each object before its
// children), so results follow the authored order.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene(); // runs OnDisable and OnDestroy of everything still alive
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }

    // A new active object at the top of the scene, or as the last child of `parent` (which must
    // belong to this scene).
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);

    std::size_t RootCount() const { return _roots.size(); }
    SceneObject& GetRoot(std::size_t index) const { return _roots.at(index)->Object(); }
    // Every live object in creation order.
    std::size_t ObjectCount() const { return _objects.size(); }
    SceneObject& ObjectAt(std::size_t index) const { return *_objects.at(index); }

    // Queries; objects waiting for destruction are never returned.
    SceneObject* FindObject(std::string_view name, bool includeInactive = false) const;
    // "Root/Child/Leaf" from a top-level object, whatever the active state.
    SceneObject* FindByPath(std::string_view path) const;
    SceneObject* FindWithTag(std::string_view tag, bool includeInactive = false) const;
    void FindAllWithTag(std::string_view tag, bool includeInactive, std::vector<SceneObject*>& out) const;
    template <class T>
    T* FindComponentOfType(bool includeInactive = false) const {
        for (const Transform* root : _roots) {
            if (!root->Object()._destroyPending) {
                if (T* found = root->Object().GetComponentInChildren<T>(includeInactive)) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    template <class T>
    void FindComponentsOfType(bool includeInactive, std::vector<T*>& out) const {
        out.clear();
        AppendComponentsOfType(includeInactive, out);
    }
    template <class T>
    void AppendComponentsOfType(bool includeInactive, std::vector<T*>& out) const {
        for (const Transform* root : _roots) {
            if (!root->Object()._destroyPending) {
                root->Object().AppendComponentsInChildren(includeInactive, out);
            }
        }
    }

    // Marks the object and its children for destruction at the end of the frame.
    void Destroy(SceneObject& object);
    // Destroys what was marked; the scene manager calls this at the end of every frame.
    void FlushDestroyed();

    // Components added while a batch is open wait: at the outermost commit the hook sees each of
    // them, then they are awoken and enabled in creation order. Scene loads and template
    // instantiation use this so that injection happens before Awake.
    class CreationBatch {
    public:
        explicit CreationBatch(Scene& scene);
        ~CreationBatch(); // commits without a hook if Commit was not called
        CreationBatch(const CreationBatch&) = delete;
        CreationBatch& operator=(const CreationBatch&) = delete;
        void Commit(const ComponentHook& hook = {});
        // Closes the batch without waking anything, for a build that failed half way.
        void Abandon();

    private:
        Scene& _scene;
        std::size_t _first;
        bool _committed = false;
    };

    // Frame phases, in the order the scene manager runs them for each loaded scene.
    void RunPendingStarts();
    void RunUpdates(const FrameTime& time);

    std::size_t UpdaterCount() const { return _updaters.size() + _updatersAdded.size(); }

private:
    friend class SceneObject;
    friend class Transform;
    friend class Component;
    friend class SceneManager;

    struct Updater {
        Component* Target;
        std::uint64_t Object;
        std::uint32_t Index;
    };

    void OnComponentAttached(Component& component);
    void Awaken(Component& component);
    void NotifyActivation(Component& component);
    void QueueStart(Component& component);
    void RegisterUpdater(Component& component);
    void UnregisterUpdater(Component& component);
    void MergeUpdaters();
    void ChangeActive(SceneObject& object);
    void DestroyNow(std::vector<SceneObject*>& doomed);
    void Teardown();

    std::string _name;
    std::vector<std::unique_ptr<SceneObject>> _objects;
    std::vector<Transform*> _roots;
    std::uint64_t _nextCreationIndex = 0;

    int _batchDepth = 0;
    std::vector<Component*> _pendingAwake;

    std::vector<Component*> _pendingStart;
    std::vector<Updater> _updaters; // sorted by (object creation, component place)
    std::vector<Updater> _updatersAdded;
    bool _updating = false;
    bool _updatersHaveGaps = false;

    std::vector<SceneObject*> _destroyQueue;
    std::vector<Component*> _activationScratch;
    bool _tornDown = false;
};

} // namespace engine::core

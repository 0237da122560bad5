#pragma once

#include "engine/core/FrameTime.h"
#include "engine/core/Scene.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::core {

enum class LoadSceneMode { Single, Additive };

// Fills a new scene with its objects; content scenes and test builders both take this form.
using SceneBuilder = std::function<void(Scene&)>;
using SceneListener = std::function<void(Scene&)>;
// After an unload the scene is gone: its address only tells which one it was.
using SceneUnloadedListener = std::function<void(const Scene* identity)>;

// Handle of a requested load or unload. The scene manager advances it a step per frame, so a
// progress bar can follow; on completion the callbacks run (at once if it is already done).
class SceneOperation {
public:
    const std::string& SceneName() const { return _sceneName; }
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    bool Failed() const { return !_error.empty(); }
    const std::string& Error() const { return _error; }
    void OnCompleted(std::function<void()> callback);

private:
    friend class SceneManager;
    enum class Kind { Load, Unload };

    void Finish(std::string error);

    Kind _kind = Kind::Load;
    LoadSceneMode _mode = LoadSceneMode::Single;
    std::string _sceneName;
    int _step = 0;
    float _progress = 0.0f;
    bool _done = false;
    std::string _error;
    std::unique_ptr<Scene> _scene; // built, not yet active
    std::unique_ptr<Scene::CreationBatch> _batch;
    std::vector<std::function<void()>> _completed;
};

// Knows every scene by name and runs the loaded ones.
//
// A frame (Update) does, in this order:
//   1. one step of the oldest pending operation (operations run one after another);
//   2. Start of every component enabled since the last frame, scene by scene in load order;
//   3. Update of every updating component, scene by scene in load order, then by object
//      creation order and the component's place on its object;
//   4. destruction of the objects marked with Destroy.
// A load takes three frames: unload every scene (Single only), build the new scene, then make
// it live: the "loaded" listeners run (they can inject its components), then Awake and OnEnable.
// An unload takes one frame: the "unloading" listeners run, then OnDisable and OnDestroy.
class SceneManager {
public:
    SceneManager() = default;
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // A second registration under one name replaces the first (and logs a warning).
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;

    // An unknown name gives an operation that is already done and failed (and logs an error).
    std::shared_ptr<SceneOperation> LoadScene(std::string_view name,
                                              LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads the earliest loaded scene of that name.
    std::shared_ptr<SceneOperation> UnloadScene(std::string_view name);
    bool IsBusy() const { return !_operations.empty(); }

    void Update(const FrameTime& time);

    std::size_t SceneCount() const { return _scenes.size(); }
    Scene& GetSceneAt(std::size_t index) const { return *_scenes.at(index); }
    Scene* GetScene(std::string_view name) const;

    using ListenerId = std::uint64_t;
    ListenerId AddSceneLoadedListener(SceneListener listener);
    ListenerId AddSceneUnloadingListener(SceneListener listener);
    // Runs once the scene's objects have had OnDisable and OnDestroy and the scene is gone, so
    // what they used (a scene's injection context) can go after them.
    ListenerId AddSceneUnloadedListener(SceneUnloadedListener listener);

    // Unloads every scene at once, newest first, with the listeners (for shutting down in order).
    void UnloadAll();
    void RemoveListener(ListenerId id);

    // Queries over every loaded scene, in load order.
    template <class T>
    T* FindComponentOfType(bool includeInactive = false) const {
        for (const auto& scene : _scenes) {
            if (T* found = scene->FindComponentOfType<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    void FindComponentsOfType(bool includeInactive, std::vector<T*>& out) const {
        out.clear();
        for (const auto& scene : _scenes) {
            scene->AppendComponentsOfType(includeInactive, out);
        }
    }
    SceneObject* FindWithTag(std::string_view tag, bool includeInactive = false) const;
    SceneObject* FindObject(std::string_view name, bool includeInactive = false) const;

private:
    struct Listener {
        ListenerId Id;
        SceneListener Callback;
    };

    std::shared_ptr<SceneOperation> Failed(SceneOperation::Kind kind, std::string_view name,
                                           std::string error);
    void Advance();
    void StepLoad(SceneOperation& operation);
    void StepUnload(SceneOperation& operation);
    void Unload(std::size_t index);
    void Notify(std::vector<Listener>& listeners, Scene& scene);

    std::map<std::string, SceneBuilder, std::less<>> _builders;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::deque<std::shared_ptr<SceneOperation>> _operations;
    std::vector<Listener> _loadedListeners;
    std::vector<Listener> _unloadingListeners;
    struct UnloadedListener {
        ListenerId Id;
        SceneUnloadedListener Callback;
    };
    std::vector<UnloadedListener> _unloadedListeners;
    ListenerId _nextListenerId = 1;
};

} // namespace engine::core

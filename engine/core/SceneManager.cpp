/*
 * Queues scene loads and unloads and drives the loaded scenes through each frame. LoadScene and
 * UnloadScene only append an operation; Update has Advance run one step of the front one, then
 * takes the loaded scenes through starts, updates and destruction. The steps change the scene list
 * and call the listeners, so a load or unload requested by game code takes effect in a later
 * Update. Queries return the first match in load order.
 */
#include "engine/core/SceneManager.h"

#include "engine/io/Log.h"

#include <algorithm>
#include <exception>

namespace engine::core {

void SceneOperation::OnCompleted(std::function<void()> callback) {
    if (!callback) {
        return;
    }
    if (_done) {
        callback();
    } else {
        _completed.push_back(std::move(callback));
    }
}

// The result is stored before the callbacks run, so they can read it, and one that calls
// OnCompleted again is served at once. An empty error means success.
void SceneOperation::Finish(std::string error) {
    _error = std::move(error);
    _progress = 1.0f;
    _done = true;
    auto callbacks = std::move(_completed);
    _completed.clear();
    for (auto& callback : callbacks) {
        callback();
    }
}

// Drops the scenes without calling the manager's listeners, unlike UnloadAll.
SceneManager::~SceneManager() {
    // Later scenes may point into earlier ones, so they go first.
    while (!_scenes.empty()) {
        _scenes.pop_back();
    }
}

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    if (_builders.contains(name)) {
        io::Log::Warning("SceneManager: scene " + name +
                         " registered again; the new builder replaces the old");
    }
    _builders[std::move(name)] = std::move(builder);
}

bool SceneManager::HasScene(std::string_view name) const {
    return _builders.find(name) != _builders.end();
}

std::shared_ptr<SceneOperation> SceneManager::Failed(SceneOperation::Kind kind, std::string_view name,
                                                     std::string error) {
    // The operation is finished before it is returned and never enters the queue, so it costs no
    // frame.
    io::Log::Error(error);
    auto operation = std::make_shared<SceneOperation>();
    operation->_kind = kind;
    operation->_sceneName = std::string(name);
    operation->Finish(std::move(error));
    return operation;
}

std::shared_ptr<SceneOperation> SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (!HasScene(name)) {
        return Failed(SceneOperation::Kind::Load, name, "SceneManager: no scene named " + std::string(name));
    }
    auto operation = std::make_shared<SceneOperation>();
    operation->_kind = SceneOperation::Kind::Load;
    operation->_mode = mode;
    operation->_sceneName = std::string(name);
    _operations.push_back(operation);
    return operation;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadScene(std::string_view name) {
    // A queued load counts too, since it will be over before this unload starts. With an empty
    // queue, an additive load and then an unload of the same name take three frames for the load
    // and a fourth for the unload.
    const bool pendingLoad = std::any_of(_operations.begin(), _operations.end(), [&](const auto& operation) {
        return operation->_kind == SceneOperation::Kind::Load && operation->_sceneName == name;
    });
    if (GetScene(name) == nullptr && !pendingLoad) {
        return Failed(SceneOperation::Kind::Unload, name,
                      "SceneManager: scene " + std::string(name) + " is not loaded");
    }
    auto operation = std::make_shared<SceneOperation>();
    operation->_kind = SceneOperation::Kind::Unload;
    operation->_sceneName = std::string(name);
    _operations.push_back(operation);
    return operation;
}

Scene* SceneManager::GetScene(std::string_view name) const {
    for (const auto& scene : _scenes) {
        if (scene->Name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

void SceneManager::Update(const FrameTime& time) {
    // An exception from a step leaves Update here, so the phases below are skipped in that frame.
    Advance();
    // Scenes change only in Advance, so indexing stays valid while game code runs.
    for (std::size_t i = 0; i < _scenes.size(); ++i) {
        _scenes[i]->RunPendingStarts();
    }
    // Separate loops let every scene run its pending starts before the first update in any scene.
    for (std::size_t i = 0; i < _scenes.size(); ++i) {
        _scenes[i]->RunUpdates(time);
    }
    for (std::size_t i = 0; i < _scenes.size(); ++i) {
        _scenes[i]->FlushDestroyed();
    }
}

void SceneManager::Advance() {
    if (_operations.empty()) {
        return;
    }
    // This shared pointer keeps the operation alive after it is popped, even if the caller dropped
    // its handle.
    std::shared_ptr<SceneOperation> operation = _operations.front();
    try {
        if (operation->_kind == SceneOperation::Kind::Load) {
            StepLoad(*operation);
        } else {
            StepUnload(*operation);
        }
    } catch (const std::exception& error) {
        // Broken content or code: the operation ends as failed and the error goes up to the frame loop.
        _operations.pop_front();
        // Abandon comes first because destroying an uncommitted batch would commit it and wake a
        // half-built scene. The batch refers to the scene, so it is also released before it.
        if (operation->_batch) {
            operation->_batch->Abandon();
        }
        operation->_batch.reset();
        operation->_scene.reset();
        operation->Finish(error.what());
        throw;
    }
    if (operation->IsDone()) {
        _operations.pop_front();
    }
}

void SceneManager::StepLoad(SceneOperation& operation) {
    // The counter moves on before the step runs: 0 clears the scenes for Single, 1 builds, and 2
    // reaches default. An additive load spends a frame on step 0 as well.
    switch (operation._step++) {
    case 0:
        if (operation._mode == LoadSceneMode::Single) {
            while (!_scenes.empty()) {
                Unload(_scenes.size() - 1);
            }
        }
        operation._progress = 1.0f / 3.0f;
        break;
    case 1: {
        // Looked up only now, so a builder registered again after the request is the one used.
        const auto builder = _builders.find(operation._sceneName);
        operation._scene = std::make_unique<Scene>(operation._sceneName);
        // Opened before the builder runs, so that the components it adds wait for the commit in
        // the last step.
        operation._batch = std::make_unique<Scene::CreationBatch>(*operation._scene);
        builder->second(*operation._scene);
        operation._progress = 2.0f / 3.0f;
        break;
    }
    default: {
        // The scene joins the list first so that listeners can find it through the manager, and
        // they run before the commit so that injection precedes Awake.
        _scenes.push_back(std::move(operation._scene));
        Scene& scene = *_scenes.back();
        Notify(_loadedListeners, scene);
        auto batch = std::move(operation._batch);
        batch->Commit();
        operation.Finish({});
        break;
    }
    }
}

void SceneManager::StepUnload(SceneOperation& operation) {
    // The name is searched again because an earlier operation, such as a Single load, may have
    // unloaded the scene since the request. That ends as a failed operation, not as an exception.
    for (std::size_t i = 0; i < _scenes.size(); ++i) {
        if (_scenes[i]->Name() == operation._sceneName) {
            Unload(i);
            operation.Finish({});
            return;
        }
    }
    const std::string error = "SceneManager: scene " + operation._sceneName + " is not loaded";
    io::Log::Error(error);
    operation.Finish(error);
}

void SceneManager::Unload(std::size_t index) {
    // The scene is still listed while these listeners run. It leaves the list before it is
    // destroyed, so OnDisable and OnDestroy no longer find it through the manager.
    Notify(_unloadingListeners, *_scenes[index]);
    std::unique_ptr<Scene> scene = std::move(_scenes[index]);
    _scenes.erase(_scenes.begin() + static_cast<std::ptrdiff_t>(index));
    const Scene* identity = scene.get();
    scene.reset();
    for (std::size_t i = 0; i < _unloadedListeners.size(); ++i) {
        // Slots emptied by RemoveListener are skipped, and the copy survives changes to the list
        // during the call.
        if (auto callback = _unloadedListeners[i].Callback) {
            callback(identity);
        }
    }
}

void SceneManager::UnloadAll() {
    while (!_scenes.empty()) {
        Unload(_scenes.size() - 1);
    }
}

SceneManager::ListenerId SceneManager::AddSceneUnloadedListener(SceneUnloadedListener listener) {
    // One counter serves all three listener lists, so RemoveListener can search them all by id
    // alone.
    _unloadedListeners.push_back({_nextListenerId, std::move(listener)});
    return _nextListenerId++;
}

SceneManager::ListenerId SceneManager::AddSceneLoadedListener(SceneListener listener) {
    _loadedListeners.push_back({_nextListenerId, std::move(listener)});
    return _nextListenerId++;
}

SceneManager::ListenerId SceneManager::AddSceneUnloadingListener(SceneListener listener) {
    _unloadingListeners.push_back({_nextListenerId, std::move(listener)});
    return _nextListenerId++;
}

void SceneManager::RemoveListener(ListenerId id) {
    for (auto* listeners : {&_loadedListeners, &_unloadingListeners}) {
        for (auto& listener : *listeners) {
            if (listener.Id == id) {
                listener.Callback = nullptr; // erased after the notification that may be running
            }
        }
    }
    for (auto& listener : _unloadedListeners) {
        if (listener.Id == id) {
            listener.Callback = nullptr;
        }
    }
}

void SceneManager::Notify(std::vector<Listener>& listeners, Scene& scene) {
    // The size is read again on each pass, so a listener added during a call is also called for
    // this scene.
    for (std::size_t i = 0; i < listeners.size(); ++i) {
        if (listeners[i].Callback) {
            auto callback = listeners[i].Callback; // survives removal from inside the call
            callback(scene);
        }
    }
    std::erase_if(listeners, [](const Listener& listener) { return !listener.Callback; });
}

SceneObject* SceneManager::FindWithTag(std::string_view tag, bool includeInactive) const {
    for (const auto& scene : _scenes) {
        if (SceneObject* found = scene->FindWithTag(tag, includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

SceneObject* SceneManager::FindObject(std::string_view name, bool includeInactive) const {
    for (const auto& scene : _scenes) {
        if (SceneObject* found = scene->FindObject(name, includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace engine::core

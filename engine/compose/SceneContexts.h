#pragma once

// One dependency-injection context per loaded scene that carries a SceneContext component. When a
// scene loads (before its components wake) its context is made under its parent, installed and
// started, and every component of the scene is injected; once the scene has unloaded (its
// components' OnDestroy included) the context goes, with the contexts made under it.

#include "engine/content/ComponentRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/di/Container.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine::compose {

// Method injection for components whose static type is known only where they are registered.
class ComponentInjectors {
public:
    using Injector = std::function<void(di::Container&, core::Component&)>;

    template <class T>
    void Register() {
        _injectors[std::type_index(typeid(T))] = [](di::Container& container, core::Component& component) {
            container.InjectInto(static_cast<T&>(component), di::InjectTarget::Of(component.Object()));
        };
    }
    // Registers the content type and its injection in one go.
    template <class T>
    void Register(content::ComponentRegistry& registry, std::string typeName,
                  content::ComponentRegistry::Configure<T> configure = {}) {
        registry.Register<T>(std::move(typeName), std::move(configure));
        Register<T>();
    }
    // A derived component whose base has an Init of its own: the base's runs first, then the
    // derived class's (which must declare its own Init).
    template <class T, class Base>
    void RegisterWithBase(content::ComponentRegistry& registry, std::string typeName,
                          content::ComponentRegistry::Configure<T> configure = {}) {
        static_assert(std::is_base_of_v<Base, T>);
        registry.Register<T>(std::move(typeName), std::move(configure));
        _injectors[std::type_index(typeid(T))] = [](di::Container& container, core::Component& component) {
            const auto target = di::InjectTarget::Of(component.Object());
            container.InjectInto(static_cast<Base&>(static_cast<T&>(component)), target);
            container.InjectInto(static_cast<T&>(component), target);
        };
    }
    // True when the component's type has an injector (and it ran).
    bool Inject(di::Container& container, core::Component& component) const;

private:
    std::unordered_map<std::type_index, Injector> _injectors;
};

class SceneContexts {
public:
    using Installer = std::function<void(di::Container&, core::Scene&)>;

    SceneContexts(core::SceneManager& scenes, di::Container& project, const ComponentInjectors& injectors);
    ~SceneContexts();
    SceneContexts(const SceneContexts&) = delete;
    SceneContexts& operator=(const SceneContexts&) = delete;

    void RegisterInstaller(std::string name, Installer installer);

    // The context of a loaded scene, or null when it has none.
    di::Container* ContextOf(const core::Scene& scene) const;
    di::Container* StageContext() const { return _stage; }
    // Ticks every context's tickables, in load order.
    void Tick();

private:
    struct Entry {
        const core::Scene* Scene;
        std::unique_ptr<di::Container> Container;
        bool IsStage;
    };

    void OnLoaded(core::Scene& scene);
    void OnUnloaded(const core::Scene* identity);

    core::SceneManager& _scenes;
    di::Container& _project;
    const ComponentInjectors& _injectors;
    std::map<std::string, Installer, std::less<>> _installers;
    std::vector<Entry> _contexts;
    di::Container* _stage = nullptr;
    core::SceneManager::ListenerId _loaded = 0;
    core::SceneManager::ListenerId _unloaded = 0;
};

// Registers the SceneContext component's content fields: "Parent", "Installers", "IsStage".
void RegisterSceneContext(content::ComponentRegistry& registry);

} // namespace engine::compose

/*
 * Gives scenes their injection containers by listening to the scene manager's load and unload
 * events. Loading builds a container under the project or stage container, runs the installers,
 * injects the components, starts it and only then records it. Contexts are therefore stored in
 * load order with parents ahead of their children, which both the teardown and the unload code
 * rely on. _stage points into that list without owning anything.
 */
#include "engine/compose/SceneContexts.h"

#include "engine/compose/SceneContext.h"
#include "engine/core/SceneObject.h"
#include "engine/di/IInstaller.h"
#include "engine/io/Log.h"

#include <stdexcept>

namespace engine::compose {

// Looks up the exact dynamic type: a class derived from a registered one is not matched and needs
// its own registration. That exact match is what makes the injector's static_cast valid.
bool ComponentInjectors::Inject(di::Container& container, core::Component& component) const {
    const auto found = _injectors.find(std::type_index(typeid(component)));
    if (found == _injectors.end()) {
        return false;
    }
    found->second(container, component);
    return true;
}

// The scene manager, project container and injectors are held by reference and must outlive this
// object.
SceneContexts::SceneContexts(core::SceneManager& scenes, di::Container& project, const ComponentInjectors& injectors)
    : _scenes(scenes)
    , _project(project)
    , _injectors(injectors) {
    _loaded = _scenes.AddSceneLoadedListener([this](core::Scene& scene) { OnLoaded(scene); });
    _unloaded = _scenes.AddSceneUnloadedListener([this](const core::Scene* identity) { OnUnloaded(identity); });
}

// Listeners go first because they capture this. Contexts are then popped from the back, as a
// vector's own destructor promises no order.
SceneContexts::~SceneContexts() {
    _scenes.RemoveListener(_loaded);
    _scenes.RemoveListener(_unloaded);
    // Children before parents.
    while (!_contexts.empty()) {
        _contexts.pop_back();
    }
}

// A second installer under the same name replaces the first. Names are looked up when a scene
// loads, so register them before that.
void SceneContexts::RegisterInstaller(std::string name, Installer installer) {
    _installers[std::move(name)] = std::move(installer);
}

di::Container* SceneContexts::ContextOf(const core::Scene& scene) const {
    for (const auto& entry : _contexts) {
        if (entry.Scene == &scene) {
            return entry.Container.get();
        }
    }
    return nullptr;
}

void SceneContexts::Tick() {
    // Indexing survives a tick that loads a scene and makes the vector reallocate; the new context
    // is then ticked in the same pass.
    for (std::size_t i = 0; i < _contexts.size(); ++i) {
        _contexts[i].Container->Tick();
    }
}

void SceneContexts::OnLoaded(core::Scene& scene) {
    SceneContext* description = scene.FindComponentOfType<SceneContext>(true);
    if (description == nullptr) {
        return;
    }
    di::Container* parent = &_project;
    if (description->Parent == "Stage") {
        if (_stage == nullptr) {
            throw std::runtime_error("scene " + scene.Name() + " needs a stage context, but no stage scene is loaded");
        }
        parent = _stage;
    } else if (!description->Parent.empty()) {
        throw std::runtime_error("scene " + scene.Name() + ": unknown context parent \"" + description->Parent + "\"");
    }

    // The container stays local until the end, so an exception from a missing installer, an
    // injection or Start() discards it and leaves _contexts and _stage as they were.
    auto container = std::make_unique<di::Container>(*parent);
    container->Bind<core::Scene>().FromInstance(scene);
    for (const auto& name : description->Installers) {
        const auto installer = _installers.find(name);
        if (installer == _installers.end()) {
            throw std::runtime_error("scene " + scene.Name() + ": no installer named \"" + name + "\"");
        }
        installer->second(*container, scene);
    }
    std::vector<core::Component*> components;
    scene.FindComponentsOfType<core::Component>(true, components);
    // Each installer is injected just before it installs, so it can use bindings from the named
    // installers and from installer components ahead of it, but not from later ones.
    for (core::Component* component : components) {
        if (auto* installer = dynamic_cast<di::IInstaller*>(component)) {
            _injectors.Inject(*container, *component);
            installer->InstallBindings(*container);
        }
    }
    // A second pass, so ordinary components see the bindings of all installers wherever they stand
    // in the scene. Those without an injector are left alone.
    for (core::Component* component : components) {
        if (dynamic_cast<di::IInstaller*>(component) == nullptr) {
            _injectors.Inject(*container, *component);
        }
    }
    container->Start();
    // A newer stage scene takes over from an older one, whose context stays in the list. The
    // pointer remains valid after the move below, since only ownership changes hands.
    if (description->IsStage) {
        _stage = container.get();
    }
    _contexts.push_back({&scene, std::move(container), description->IsStage});
}

// The scene pointer serves only for comparison and is not dereferenced. A scene without a context
// matches nothing.
void SceneContexts::OnUnloaded(const core::Scene* identity) {
    for (std::size_t i = _contexts.size(); i-- > 0;) {
        if (_contexts[i].Scene != identity) {
            continue;
        }
        di::Container* dying = _contexts[i].Container.get();
        // A context never outlives its parent: children made under it go first, newest first.
        for (std::size_t j = _contexts.size(); j-- > i + 1;) {
            // Children sit after their parent, so the scan stops at i + 1. Going backwards, an
            // erase shifts only entries already visited, which keeps i and the remaining j values
            // correct.
            if (_contexts[j].Container->Parent() == dying) {
                engine::io::Log::Error("scene context of a child scene outlived its parent scene; it is dropped");
                _contexts.erase(_contexts.begin() + static_cast<std::ptrdiff_t>(j));
            }
        }
        // Cleared before the container is freed, so a later scene asking for "Stage" gets the
        // exception in OnLoaded and not a dangling parent.
        if (dying == _stage) {
            _stage = nullptr;
        }
        _contexts.erase(_contexts.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

void RegisterSceneContext(content::ComponentRegistry& registry) {
    registry.Register<SceneContext>(
        "SceneContext", [](SceneContext& context, const content::ContentNode& fields, content::ComponentBuildContext&) {
            context.Parent = fields.GetString("Parent", "");
            context.IsStage = fields.GetBool("IsStage", false);
            if (fields.Has("Installers")) {
                for (const auto& installer : fields.Get("Installers").Items()) {
                    context.Installers.push_back(installer.AsString());
                }
            }
        });
}

} // namespace engine::compose

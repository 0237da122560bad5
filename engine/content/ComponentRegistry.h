#pragma once

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentNode.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine::content {

// What a component's builder can ask for while its object tree is being built. Object and
// component references are paths, resolved once the whole tree exists: in a template from its
// root object ("" is the root, "Body/Wheel" below it), in a scene from the top ("Markers/Spots").
class ComponentBuildContext {
public:
    ComponentBuildContext(core::Scene& scene, IAssetResolver* assets)
        : _scene(scene)
        , _assets(assets) {}

    core::Scene& GetScene() const { return _scene; }

    template <class T>
    std::shared_ptr<T> Asset(const ContentNode& value) {
        if (_assets == nullptr) {
            value.Fail("asset references are not available here");
        }
        return _assets->Resolve<T>(value);
    }
    // `assign` runs after the tree is built; a null value assigns nothing.
    void ObjectRef(const ContentNode& value, std::function<void(core::SceneObject&)> assign);
    template <class T>
    void ComponentRef(const ContentNode& value, T*& slot, std::string_view typeName = "the component") {
        ObjectRef(value, [value, &slot, typeName = std::string(typeName)](core::SceneObject& object) {
            slot = object.GetComponent<T>();
            if (slot == nullptr) {
                value.Fail(object.Name() + " has no " + typeName);
            }
        });
    }

    // The tree builder's side.
    void SetRoot(core::Transform* root) { _root = root; }
    void ResolveReferences();

private:
    struct Pending {
        ContentNode Value;
        std::function<void(core::SceneObject&)> Assign;
    };

    core::Scene& _scene;
    IAssetResolver* _assets;
    core::Transform* _root = nullptr;
    std::vector<Pending> _pending;
};

// Builds components by their content type name: `{"type": "<ComponentName>", ...fields}`.
// Game code registers its components; "RectTransform" is registered from the start.
class ComponentRegistry {
public:
    using Factory = std::function<core::Component&(core::SceneObject&, const ContentNode& fields,
                                                   ComponentBuildContext& context)>;
    template <class T>
    using Configure = std::function<void(T&, const ContentNode& fields, ComponentBuildContext& context)>;

    ComponentRegistry();

    void RegisterFactory(std::string typeName, Factory factory);
    // Adds a default-made T to the object, then lets `configure` read its fields.
    template <class T>
    void Register(std::string typeName, Configure<T> configure = {}) {
        RegisterFactory(
            std::move(typeName),
            [configure = std::move(configure)](core::SceneObject& object, const ContentNode& fields,
                                               ComponentBuildContext& context) -> core::Component& {
                T& component = object.template AddComponent<T>();
                if (configure) {
                    configure(component, fields, context);
                }
                return component;
            });
    }
    bool Has(std::string_view typeName) const { return _factories.find(typeName) != _factories.end(); }

    // Unknown types and bad fields are ContentErrors naming the file and the field.
    core::Component& Build(core::SceneObject& object, const ContentNode& component,
                           ComponentBuildContext& context) const;

private:
    std::map<std::string, Factory, std::less<>> _factories;
};

// What building object trees needs; the referenced parts outlive every tree built with it.
struct ObjectTreeEnvironment {
    const ComponentRegistry& Components;
    const core::Layers& Layers;
    IAssetResolver* Assets = nullptr;
};

// Builds `{"name", "tag", "layer", "active", "position", "rotation", "scale", "components": [...],
// "children": [...]}` under `parent`; references are resolved by the caller's context afterwards.
// An object `{"template": {"asset": "<id>"}, "name", "active"}` is a copy of that template asset
// (its own references resolved from its root), renamed and switched on or off when those are given.
core::SceneObject& BuildObjectTree(const ContentNode& node, core::Transform* parent,
                                   const ObjectTreeEnvironment& environment, ComponentBuildContext& context);

} // namespace engine::content

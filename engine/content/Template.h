#pragma once

#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentNode.h"
#include "engine/core/Scene.h"

#include <functional>
#include <memory>
#include <string>

namespace engine::content {

// An object tree that pools and game code copy into a scene. Made from a builder function or
// from content ({"type": "Template", "root": {...object tree...}}).
class Template {
public:
    using Builder = std::function<core::SceneObject&(core::Scene& scene, core::Transform* parent)>;

    Template(std::string name, Builder builder);
    // The environment's registry and layers must outlive the template.
    static std::shared_ptr<Template> FromContent(const ContentNode& root,
                                                 const ObjectTreeEnvironment& environment);

    const std::string& Name() const { return _name; }

    // A new copy under `parent` (the top of the scene when null). Every component made goes
    // through `hook` (injection) before any of them wakes. On a failure nothing of the copy stays.
    core::SceneObject& Instantiate(core::Scene& scene, core::Transform* parent = nullptr,
                                   const core::ComponentHook& hook = {}) const;

    // Builds the copy straight into a tree that is itself being built (an object of a scene or
    // template file that names this template), without a creation batch of its own.
    core::SceneObject& BuildInPlace(core::Scene& scene, core::Transform* parent) const {
        return _builder(scene, parent);
    }

private:
    std::string _name;
    Builder _builder;
};

// Makes "Template" assets loadable. Each template is built once into a scratch scene while it
// loads, so a bad field or path is reported at load time rather than at the first spawn.
void RegisterTemplateAssets(AssetDatabase& assets, const ComponentRegistry& components,
                            const core::Layers& layers);

} // namespace engine::content

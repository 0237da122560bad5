/*
 * Makes copies of an object tree from a stored builder, which is either given directly or wraps a
 * content node. Instantiate runs the builder inside a creation batch, so the hook sees the
 * components before they wake and a failed build can be undone. The asset loader first builds the
 * tree in a throwaway scene and creates the template only if that succeeds.
 */
#include "engine/content/Template.h"

namespace engine::content {

namespace {

core::SceneObject& BuildFromContent(const ContentNode& root, const ObjectTreeEnvironment& environment,
                                    core::Scene& scene, core::Transform* parent) {
    ComponentBuildContext context(scene, environment.Assets);
    core::SceneObject& object = BuildObjectTree(root, parent, environment, context);
    // The root exists only once the tree is built, and it is set before the references are
    // resolved so that resolving can use it.
    context.SetRoot(&object.GetTransform());
    context.ResolveReferences();
    return object;
}

} // namespace

Template::Template(std::string name, Builder builder)
    : _name(std::move(name))
    , _builder(std::move(builder)) {}

std::shared_ptr<Template> Template::FromContent(const ContentNode& root,
                                                const ObjectTreeEnvironment& environment) {
    const std::string name = root.GetString("name");
    return std::make_shared<Template>(
        name, [root, environment](core::Scene& scene, core::Transform* parent) -> core::SceneObject& {
            return BuildFromContent(root, environment, scene, parent);
        });
}

core::SceneObject& Template::Instantiate(core::Scene& scene, core::Transform* parent,
                                         const core::ComponentHook& hook) const {
    // New objects go to the end of the scene's list, so this count marks where the copy begins.
    // With 10 objects before and 3 built when the builder throws, indices 10 to 12 are destroyed.
    const std::size_t objectsBefore = scene.ObjectCount();
    core::Scene::CreationBatch batch(scene);
    core::SceneObject* object = nullptr;
    try {
        object = &_builder(scene, parent);
    } catch (...) {
        batch.Abandon();
        // What was built stays asleep and goes at the end of the frame.
        for (std::size_t i = objectsBefore; i < scene.ObjectCount(); ++i) {
            scene.ObjectAt(i).Destroy();
        }
        throw;
    }
    // Inside an outer batch the hook still runs here, but waking waits for the outer commit.
    batch.Commit(hook);
    return *object;
}

void RegisterTemplateAssets(AssetDatabase& assets, const ComponentRegistry& components,
                            const core::Layers& layers) {
    const ObjectTreeEnvironment environment{components, layers, &assets};
    assets.RegisterType<Template>("Template", [environment](const ContentNode& asset,
                                                            IAssetResolver& resolver) {
        const ContentNode root = asset.Get("root");
        core::Scene check("(template check)");
        core::Scene::CreationBatch batch(check);
        // The trial build finds assets through the resolver of this load, while the finished
        // template keeps the environment that points at the database.
        BuildFromContent(root, ObjectTreeEnvironment{environment.Components, environment.Layers, &resolver},
                         check, nullptr);
        // Keeps the destructor from committing, so no component of the trial copy wakes.
        batch.Abandon();
        return Template::FromContent(root, environment);
    });
}

} // namespace engine::content

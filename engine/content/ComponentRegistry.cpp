/*
 * Turns content nodes into live scene objects. BuildObjectTree walks a node depth first, creating
 * each object under its parent, and hands every entry of "components" to ComponentRegistry::Build,
 * which picks a factory by the entry's "type". Factories read their fields at once but queue
 * object references in the shared ComponentBuildContext, since the target may not exist yet. After
 * the outermost BuildObjectTree call returns, the caller has to run ResolveReferences, or the
 * queued assignments never happen.
 */
#include "engine/content/ComponentRegistry.h"

#include "engine/content/Template.h"
#include "engine/core/RectTransform.h"

namespace engine::content {

void ComponentBuildContext::ObjectRef(const ContentNode& value,
                                      std::function<void(core::SceneObject&)> assign) {
    if (value.IsNull()) {
        return;
    }
    value.AsObjectPath(); // fail now on a wrong form, later only on a wrong path
    _pending.push_back({value, std::move(assign)});
}

// Paths are looked up from _root when one was set, otherwise through the whole scene, so SetRoot
// has to come before this call.
void ComponentBuildContext::ResolveReferences() {
    // Assignments may queue more references (a component resolving a child's component), so index.
    for (std::size_t i = 0; i < _pending.size(); ++i) {
        // Value is copied and Assign moved out of the queue because the callback may push to
        // _pending, and a reallocation would invalidate references into it and destroy the
        // function while it runs.
        const ContentNode value = _pending[i].Value;
        const std::string path = value.AsObjectPath();
        core::SceneObject* target = nullptr;
        if (_root != nullptr) {
            core::Transform* found = _root->Find(path);
            target = found != nullptr ? &found->Object() : nullptr;
        } else {
            target = _scene.FindByPath(path);
        }
        if (target == nullptr) {
            value.Fail("no object at " + (path.empty() ? std::string("the root") : path));
        }
        auto assign = std::move(_pending[i].Assign);
        assign(*target);
    }
    _pending.clear();
}

ComponentRegistry::ComponentRegistry() {
    // Each fallback is the rect's current value, so an absent or null field leaves that property
    // as it was.
    Register<core::RectTransform>(
        "RectTransform", [](core::RectTransform& rect, const ContentNode& fields, ComponentBuildContext&) {
            // Size and anchors first: the anchored position is measured against them.
            rect.SetAnchorMin(fields.GetVec2("AnchorMin", rect.AnchorMin()));
            rect.SetAnchorMax(fields.GetVec2("AnchorMax", rect.AnchorMax()));
            rect.SetPivot(fields.GetVec2("Pivot", rect.Pivot()));
            rect.SetSizeDelta(fields.GetVec2("SizeDelta", rect.SizeDelta()));
            rect.SetAnchoredPosition(fields.GetVec2("AnchoredPosition", rect.AnchoredPosition()));
        });
}

// A second registration under the same name replaces the first, including the built-in
// "RectTransform".
void ComponentRegistry::RegisterFactory(std::string typeName, Factory factory) {
    _factories.insert_or_assign(std::move(typeName), std::move(factory));
}

core::Component& ComponentRegistry::Build(core::SceneObject& object, const ContentNode& component,
                                          ComponentBuildContext& context) const {
    // Failing on the "type" node rather than on the component gives the message a path such as
    // "components[1].type".
    const ContentNode type = component.Get("type");
    const auto factory = _factories.find(type.AsString());
    if (factory == _factories.end()) {
        type.Fail("unknown component type " + type.AsString());
    }
    return factory->second(object, component, context);
}

core::SceneObject& BuildObjectTree(const ContentNode& node, core::Transform* parent,
                                   const ObjectTreeEnvironment& environment, ComponentBuildContext& context) {
    // This branch returns before the other keys are read, so a position, components or children
    // written beside "template" have no effect. Find, unlike the defaulted getters, hands back a
    // null value, so a null "name" or "active" fails here instead of counting as absent.
    if (const auto included = node.Find("template")) {
        if (environment.Assets == nullptr) {
            included->Fail("templates are not available here");
        }
        const auto source = environment.Assets->Resolve<Template>(*included);
        core::SceneObject& copy = source->BuildInPlace(context.GetScene(), parent);
        if (const auto name = node.Find("name")) {
            copy.SetName(name->AsString());
        }
        if (const auto active = node.Find("active")) {
            copy.SetActive(active->AsBool());
        }
        return copy;
    }
    core::SceneObject& object = context.GetScene().CreateObject(node.GetString("name"), parent);
    object.SetTag(node.GetString("tag", "Untagged"));
    // A layer is given by name or by number, and both end as an index. A name that is not known
    // gives a negative index and fails.
    if (const auto layer = node.Find("layer")) {
        if (layer->IsString()) {
            const int index = environment.Layers.IndexOf(layer->AsString());
            if (index < 0) {
                layer->Fail("unknown layer " + layer->AsString());
            }
            object.SetLayer(index);
        } else {
            const int index = layer->AsInt();
            if (index < 0 || index >= core::Layers::Count) {
                layer->Fail("a layer lies in 0.." + std::to_string(core::Layers::Count - 1));
            }
            object.SetLayer(index);
        }
    }
    core::Transform& transform = object.GetTransform();
    transform.SetLocalPosition(node.GetVec3("position", glm::vec3(0.0f)));
    transform.SetLocalRotation(node.GetRotation("rotation", glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));
    transform.SetLocalScale(node.GetVec3("scale", glm::vec3(1.0f)));
    if (const auto components = node.Find("components")) {
        for (const ContentNode& component : components->Items()) {
            environment.Components.Build(object, component, context);
        }
    }
    if (const auto children = node.Find("children")) {
        for (const ContentNode& child : children->Items()) {
            // The same context goes down the recursion, so references from all levels share one
            // queue and may point at siblings built later.
            BuildObjectTree(child, &transform, environment, context);
        }
    }
    // Last, so the children were built under an active parent and all flip together.
    object.SetActive(node.GetBool("active", true));
    return object;
}

} // namespace engine::content

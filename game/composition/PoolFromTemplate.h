#pragma once

// Pools whose views are copied from the project's object templates.

#include "engine/compose/SceneContexts.h"
#include "engine/content/Template.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/pools/SceneViewMakers.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace App {

// The scene's own parent when it has one, else the named group (none: the top of the scene).
inline engine::core::Transform* PoolParent(engine::core::Scene& scene, engine::core::Transform* parent,
                                    const std::string& groupName) {
    if (parent != nullptr || groupName.empty()) {
        return parent;
    }
    return &engine::pools::FindOrCreateGroup(scene, groupName).GetTransform();
}

// The pool's view from its object template when the project sets one, else on a bare object; in
// both cases named and grouped as the pool says. The template's other components are injected by
// their registered injectors before they wake; the view itself is injected by the pool's context.
template <class TView, class TSettings>
std::function<engine::di::MadeView<TView>(engine::di::Container&)>
MakeFromTemplateOf(engine::core::Scene& scene, typename TSettings::Slot slot, std::string groupName,
                   std::string objectName = {}, engine::core::Transform* parent = nullptr) {
    return [&scene, slot, parent, groupName, objectName](engine::di::Container& container) {
        engine::core::Transform* under = PoolParent(scene, parent, groupName);
        const auto* templates = container.TryResolve<TSettings>();
        const engine::content::Template* source = templates != nullptr ? (templates->*slot).get() : nullptr;
        if (source == nullptr) {
            auto& object = scene.CreateObject(objectName.empty() ? "GameObject" : objectName, under);
            TView& view = object.template AddComponent<TView>();
            const auto* bareInjectors = container.TryResolve<engine::compose::ComponentInjectors>();
            if (bareInjectors == nullptr || !bareInjectors->Inject(container, view)) {
                container.InjectInto(view);
            }
            return engine::di::MadeView<TView>::OwnedElsewhere(view);
        }
        const auto* injectors = container.TryResolve<engine::compose::ComponentInjectors>();
        std::vector<TView*> views;
        engine::core::SceneObject& object = source->Instantiate(
            scene, under, [&container, injectors, &views](engine::core::Component& component) {
                if (auto* view = dynamic_cast<TView*>(&component)) {
                    views.push_back(view);
                } else if (injectors != nullptr) {
                    injectors->Inject(container, component);
                }
            });
        if (!objectName.empty()) {
            object.SetName(objectName);
        }
        TView* view = object.GetComponent<TView>();
        if (view == nullptr) {
            // A template made only of looks gets its view added, as a bare object would.
            view = &object.AddComponent<TView>();
            views.push_back(view);
        }
        // A view registered for content (a derived panel, say) is injected as content injects it, so
        // its base's Init runs too.
        for (TView* each : views) {
            if (injectors == nullptr || !injectors->Inject(container, *each)) {
                container.InjectInto(*each, engine::di::InjectTarget::Of(each->Object()));
            }
        }
        return engine::di::MadeView<TView>::OwnedElsewhere(*view);
    };
}

} // namespace App

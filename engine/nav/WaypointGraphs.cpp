/*
 * Finds a path finder by object tag, in the scenes of a manager or in a single scene, and lets Get
 * turn a null from Find into an exception.
 */
#include "engine/nav/WaypointGraphs.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/WaypointGraphComponent.h"

#include <stdexcept>
#include <string>

namespace engine::nav {

WaypointPathFinder& IWaypointGraphs::Get(std::string_view tag) {
    if (WaypointPathFinder* found = Find(tag)) {
        return *found;
    }
    throw std::runtime_error("no scene object tagged \"" + std::string(tag) + "\" carries a waypoint graph");
}

WaypointPathFinder* SceneWaypointGraphs::Find(std::string_view tag) {
    // Each constructor sets exactly one of the two pointers, so a null _scenes means that _scene
    // is the one to search.
    core::SceneObject* object =
        _scenes != nullptr ? _scenes->FindWithTag(tag, true) : _scene->FindWithTag(tag, true);
    if (object == nullptr) {
        return nullptr;
    }
    auto* graph = object->GetComponent<WaypointGraphComponent>();
    return graph != nullptr ? &graph->PathFinder() : nullptr;
}

} // namespace engine::nav

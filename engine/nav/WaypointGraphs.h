#pragma once

#include <string_view>

namespace engine::core {
class Scene;
class SceneManager;
} // namespace engine::core

namespace engine::nav {

class WaypointPathFinder;

// The scene's waypoint graphs by the tag of the object that carries them.
class IWaypointGraphs {
public:
    virtual ~IWaypointGraphs() = default;
    // Null when no object with that tag carries a graph.
    virtual WaypointPathFinder* Find(std::string_view tag) = 0;
    // Throws std::runtime_error naming the tag when there is none.
    WaypointPathFinder& Get(std::string_view tag);
};

// Looks in every loaded scene of a scene manager, or in one scene; inactive objects count too.
class SceneWaypointGraphs final : public IWaypointGraphs {
public:
    explicit SceneWaypointGraphs(core::SceneManager& scenes)
        : _scenes(&scenes) {}
    explicit SceneWaypointGraphs(core::Scene& scene)
        : _scene(&scene) {}

    WaypointPathFinder* Find(std::string_view tag) override;

private:
    core::SceneManager* _scenes = nullptr;
    core::Scene* _scene = nullptr;
};

} // namespace engine::nav

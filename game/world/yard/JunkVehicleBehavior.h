#pragma once

#include "game/model/vehicles/IJunkVehicleView.h"
#include "game/world/input/GameLayers.h"
#include "game/world/input/IJunkVehicleTapTarget.h"

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/di/MemoryPool.h"
#include "engine/rx/CompositeDisposable.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace AppData::Entities {
class JunkVehicle;
}
namespace engine::async {
class Scheduler;
}
namespace engine::core {
class SceneObject;
class Transform;
} // namespace engine::core
namespace engine::render {
class MeshRenderer;
class Outline;
} // namespace engine::render
namespace engine::rx {
class MessageBus;
}

namespace App {

// The pooled 3D view of one junk vehicle while it is in the world: on a truck's flatbed, on forklift
// forks, in a yard spot or in a crusher. One template holds every car model as a child of the view;
// the view shows the model named after the vehicle, paints its body in the vehicle's colour, answers
// the carriers' attach handshake and lights its outline on request. It lies on the layer
// "JunkVehicleEntity" so that a tap finds it.
class JunkVehicleBehavior final : public engine::core::Component,
                                  public AppData::Entities::IJunkVehicleView,
                                  public IJunkVehicleTapTarget {
public:
    class Pool : public engine::di::MemoryPool<JunkVehicleBehavior,
                                               std::shared_ptr<AppData::Entities::JunkVehicle>> {
    public:
        using engine::di::MemoryPool<JunkVehicleBehavior,
                                     std::shared_ptr<AppData::Entities::JunkVehicle>>::MemoryPool;
    };

    // The scene layer a tap looks for.
    static constexpr std::string_view Layer = GameLayers::JunkVehicleEntity;
    // How long a highlight stays on, in seconds of scaled game time.
    static constexpr double OutlineTimeoutSeconds = 30.0;

    // Authored: one child object per car model, named after the vehicles it shows.
    std::vector<engine::core::SceneObject*> Models;

    // Builds the model tables (and hides every model) and subscribes to the bus; once per view.
    void Init(engine::rx::MessageBus& bus, engine::async::Scheduler& scheduler);
    // Called by the pool.
    void Spawn(std::shared_ptr<AppData::Entities::JunkVehicle> vehicle);
    void Despawn();

    // The vehicle shown; kept after a despawn until the next spawn.
    // IJunkVehicleTapTarget: a tap on the car in the yard opens its parts.
    const std::shared_ptr<AppData::Entities::JunkVehicle>& Data() const override { return _data; }
    // The shown vehicle's id; 0 before the first spawn.
    std::int64_t Id() const;
    // Between Spawn and Despawn; only then does the view answer messages.
    bool IsSpawned() const { return _spawned; }

    // The model shown now, its body renderer and its outline (null when none is shown).
    engine::core::SceneObject* CarModel() const { return _carModel; }
    engine::render::MeshRenderer* BodyRenderer() const { return _bodyRenderer; }
    engine::render::Outline* Outline() const { return _outline; }
    const glm::vec3& Home() const { return _home; }

    // AppData::Entities::IJunkVehicleView
    engine::core::Transform& ViewTransform() override;
    const AppData::Entities::VehicleModelParts* ModelParts(std::string_view vehicleName) const override;

protected:
    void OnDestroy() override { _cancellation.Cancel(); }

private:
    struct Model {
        engine::core::SceneObject* Object = nullptr;
        engine::render::MeshRenderer* Body = nullptr;
        engine::render::Outline* Outline = nullptr;
        // Every mesh of the model, by its object's name.
        AppData::Entities::VehicleModelParts Parts;
        // The renderers whose body material takes the vehicle's colour, with that material's index.
        std::vector<std::pair<engine::render::MeshRenderer*, std::size_t>> BodyMaterials;
    };

    void SetCarModel();
    void OnHighlight(bool highlight);
    engine::async::Task<void> OutlineTimeout(engine::render::Outline& outline,
                                             engine::async::CancellationToken token);

    std::shared_ptr<AppData::Entities::JunkVehicle> _data;
    engine::core::SceneObject* _carModel = nullptr;
    engine::render::Outline* _outline = nullptr;
    engine::render::MeshRenderer* _bodyRenderer = nullptr;
    glm::vec3 _home{0.0f};
    engine::core::Transform* _transform = nullptr;
    std::map<std::string, Model, std::less<>> _models;
    engine::rx::MessageBus* _bus = nullptr;
    engine::async::Scheduler* _scheduler = nullptr;
    engine::rx::CompositeDisposable _sceneDisposables;
    engine::async::CancellationSource _cancellation;
    bool _spawned = false;
};

} // namespace App

/*
 * Binds a pooled view to one scrap cube from Spawn to Despawn and lets it be attached to a parent
 * by that cube's id. Init must run before Spawn, because without a bus the view appears but does
 * not subscribe.
 */
#include "game/world/crusher/ScrapCubeComponent.h"

#include "game/model/jobs/ScrapCube.h"
#include "game/world/messages/ParentObjectByIds.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <utility>

namespace App {

std::int64_t ScrapCubeComponent::Id() const {
    return Data != nullptr ? Data->Id : 0;
}

void ScrapCubeComponent::Init(engine::rx::MessageBus& bus) {
    _bus = &bus;
}

void ScrapCubeComponent::Spawn(std::shared_ptr<AppData::Entities::ScrapCube> scrap) {
    // Drops what an earlier visit may have left, so a second Spawn without a Despawn does not
    // subscribe twice.
    _sceneDisposables.Clear();
    Data = std::move(scrap);
    Object().SetActive(true);
    if (_bus != nullptr) {
        _sceneDisposables.Add(World::ReceiveAsChild(
            *_bus, [this](std::int64_t childId) { return Data != nullptr && childId == Data->Id; },
            GetTransform()));
    }
}

void ScrapCubeComponent::Despawn() {
    _sceneDisposables.Clear();
    Data.reset();
    Object().SetActive(false);
}

glm::vec3 ScrapCubeComponent::WorldPosition() const {
    return GetTransform().Position();
}

} // namespace App

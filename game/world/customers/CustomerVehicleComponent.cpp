/*
 * Readies one customer car for a visit and puts it away afterwards. Init runs once and stores the
 * random source and path finder that later visits reuse. Spawn then takes the record, places the
 * car, chooses a model and paints it, while Despawn forgets the record and hides the object.
 * Painting reads the renderer left by the model choice and the colour in the record, so those two
 * steps must come first.
 */
#include "game/world/customers/CustomerVehicleComponent.h"

#include "game/model/places/CustomerVehicle.h"
#include "game/shared/IIdGenerator.h"
#include "game/world/agents/AgentWiring.h"
#include "game/world/agents/VehiclePathFinderComponent.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/random/IRandom.h"
#include "engine/render/MeshRenderer.h"

namespace App {

namespace {

// The first material named with "Car" takes the colour; the others keep theirs.
void PaintFirstCarMaterial(engine::render::MeshRenderer& renderer, const engine::math::Color& color) {
    for (auto& material : renderer.Materials) {
        // A case-sensitive search anywhere in the name: "OldCarBody" matches, "carbody" does not.
        if (material.Name.find(CustomerVehicleComponent::CarMaterial) != std::string::npos) {
            material.Color = color;
            return;
        }
    }
}

} // namespace

CustomerVehicleComponent::CustomerVehicleComponent() = default;

CustomerVehicleComponent::~CustomerVehicleComponent() = default;

void CustomerVehicleComponent::Init(SettingsState& settings, IIdGenerator<std::int64_t>& ids,
                                    engine::nav::IWaypointGraphs* graphs, engine::random::IRandom& random) {
    InitBehaviorEntity(settings);
    _random = &random;
    PathFinder = &OwnPathFinder<VehiclePathFinderComponent>(*this, GraphTag, ids, settings, graphs);
    Home = _transform->Position();
}

void CustomerVehicleComponent::Spawn(const AppData::Entities::CustomerVehicle* customerVehicle) {
    Data = customerVehicle;
    // Without a record the car keeps its last Id, position and Home, and still gets a model.
    if (Data != nullptr) {
        Id = Data->Id;
        _transform->SetPosition(Data->SpawnPosition);
        Home = Data->SpawnPosition;
    }
    SetRandomCarModel();
    SetCarColor();
    Object().SetActive(true);
}

void CustomerVehicleComponent::Despawn() {
    // The record belongs to the customer and may end with the visit, so the pooled car must not
    // keep pointing at it.
    Data = nullptr;
    Object().SetActive(false);
}

void CustomerVehicleComponent::SetRandomCarModel() {
    _renderer = ShowRandomModel(CarModels, *_random, _activeModel);
}

void CustomerVehicleComponent::SetCarColor() {
    if (_renderer == nullptr || Data == nullptr) {
        return;
    }
    PaintFirstCarMaterial(*_renderer, Data->Color);
    // The renderer itself comes first in this list; painting it again changes nothing.
    _renderer->GetComponentsInChildren(true, _renderers);
    for (engine::render::MeshRenderer* renderer : _renderers) {
        PaintFirstCarMaterial(*renderer, Data->Color);
    }
}

} // namespace App

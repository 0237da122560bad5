#include "game/world/crusher/CrusherComponent.h"

#include "game/model/jobs/Crusher.h"
#include "game/model/jobs/ForkLiftJobs.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/rules/GameState.h"
#include "game/rules/jobs/CrusherTaskCompletedHandler.h"
#include "game/rules/jobs/JobsState.h"
#include "game/rules/jobs/TakeCrusherJobHandler.h"
#include "game/rules/junkyard/CreateScrapHandler.h"
#include "game/shared/IFeatureLogger.h"
#include "game/world/crusher/ScrapCubeComponent.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/mediator/Mediator.h"
#include "engine/tween/TweenManager.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <utility>

namespace App {

namespace {

constexpr float SOUND_SPATIAL_BLEND = 0.5f;
constexpr float SOUND_VOLUME = 1.0f;

// Where a bare crusher (no template) puts its markers, in its own space: the ram stands behind the
// loading area and presses forward into it; forklifts stop in front.
struct DefaultMarker {
    const char* Name;
    glm::vec3 LocalPosition;
};
constexpr DefaultMarker RAM{"Ram", {0.0f, 1.0f, -4.0f}};
constexpr DefaultMarker RAM_END_TRAVEL{"RamEndTravel", {0.0f, 1.0f, -1.0f}};
constexpr DefaultMarker DROP_OFF{"DropOff", {0.0f, 0.0f, 0.0f}};
constexpr DefaultMarker STAGING{"Staging", {0.0f, 0.0f, 6.0f}};

// The turn that faces the marker's forward with Y up; the marker's own turn when it faces straight
// up or down, where "Y up" gives no answer.
glm::quat FacingOf(const engine::core::Transform& marker) {
    const glm::vec3 forward = marker.Forward();
    const float length = glm::length(forward);
    if (!(length > 1e-6f) || !std::isfinite(length) || std::abs(forward.y / length) > 0.9999f) {
        return marker.Rotation();
    }
    return glm::quatLookAtLH(forward / length, glm::vec3(0.0f, 1.0f, 0.0f));
}

} // namespace

void CrusherComponent::Init(Quillaret::Common::IFeatureLogger& logger, engine::mediator::Mediator& mediator,
                            GameState& gameState, const AppData::Configs::ServiceAreaConfig& /*config*/,
                            GameSoundBehavior::Pool& gameSoundPool,
                            JunkVehicleBehavior::Pool& junkVehiclePool, engine::tween::TweenManager& tweens) {
    _logger = &logger;
    _gameState = &gameState;
    _mediator = &mediator;
    _gameSoundPool = &gameSoundPool;
    _junkVehiclePool = &junkVehiclePool;
    _tweens = &tweens;
    _transform = &GetTransform();
    EnsureMarkers();
    _homePosition = Ram->Position();
    // Lives as long as the crusher's object: crushers stay for the whole stage.
    _crusherJobAdded =
        gameState.JobsState.CrusherJobs.ObserveAdd().Subscribe([this](const auto&) { CheckForNewJob(); });
}

void CrusherComponent::EnsureMarkers() {
    auto ensure = [this](engine::core::Transform*& slot, const DefaultMarker& marker) {
        if (slot != nullptr) {
            return;
        }
        slot = GetTransform().Find(marker.Name);
        if (slot == nullptr) {
            slot = &GetScene().CreateObject(marker.Name, &GetTransform()).GetTransform();
            slot->SetLocalPosition(marker.LocalPosition);
        }
    };
    ensure(Ram, RAM);
    ensure(RamEndTravel, RAM_END_TRAVEL);
    ensure(DropOff, DROP_OFF);
    ensure(Staging, STAGING);
}

void CrusherComponent::Spawn(std::shared_ptr<AppData::Entities::Crusher> crusher) {
    _data = std::move(crusher);
    _data->DropOff = DropOff;
    _data->StagingPosition = Staging;
    const engine::core::Transform& spawn = _data->SpawnPosition;
    _transform->SetPositionAndRotation(spawn.Position(), FacingOf(spawn));
    _homePosition = Ram->Position();
    Object().SetActive(true);
    // A job may already wait for it (one that names no crusher).
    CheckForNewJob();
}

void CrusherComponent::Despawn() {
    StopPress();
    _data.reset();
    Object().SetActive(false);
}

void CrusherComponent::OnDestroy() {
    // The scene may go after the stage's pools: only the tweens, which write into the ram, are stopped.
    if (_tweens != nullptr && Ram != nullptr) {
        _tweens->Kill(Ram);
    }
    _heldSound = nullptr;
}

bool CrusherComponent::HasOpenJobForThisCrusher() const {
    for (const auto& job : _gameState->JobsState.CrusherJobs) {
        const auto* crushJob = dynamic_cast<const AppData::Entities::CrusherCrushVehicleJob*>(job.get());
        if (job != nullptr &&
            (crushJob == nullptr || crushJob->Crusher == nullptr || crushJob->Crusher == _data)) {
            return true;
        }
    }
    return false;
}

void CrusherComponent::CheckForNewJob() {
    if (_data == nullptr || _gameState->JobsState.CrusherJobs.Empty()) {
        return;
    }
    // A job delivered to another crusher is that crusher's to take.
    if (!HasOpenJobForThisCrusher()) {
        return;
    }
    if (!_data->IsIdle()) {
        _logger->Error("crusher job was added when crusher is already working");
        return;
    }
    _data->CurrentJob = _mediator->Send(Jobs::Commands::TakeCrusherJobCommand(_data.get()));
    if (_data->CurrentJob == nullptr) {
        _logger->Error("taken crusher job is null");
        return;
    }
    StartCrushing();
}

GameSoundBehavior& CrusherComponent::PlaySound(GameSoundType type, float delay, bool loop) {
    GameSoundBehavior& sound = _gameSoundPool->Spawn(type, _transform->Position());
    sound.Set3D(SOUND_SPATIAL_BLEND).SetVolume(SOUND_VOLUME);
    if (loop) {
        sound.SetLoop(true);
    }
    if (delay > 0.0f) {
        sound.SetDelay(delay);
    }
    return sound.Play();
}

void CrusherComponent::StartCrushing() {
    const float startLength = PlaySound(GameSoundType::CrusherStart, 0.0f, false).SoundLength();
    _heldSound = &PlaySound(GameSoundType::CrusherCrushing, startLength, true);
    _tweens->Move(*Ram, RamEndTravel->Position(), _data->CrusherSeconds)
        .SetEase(engine::tween::Ease::InCubic)
        .SetDelay(startLength)
        .SetUpdate(true)
        .OnComplete([this] {
            ReturnHeldSound();
            RetractCrusher();
        });
}

void CrusherComponent::RetractCrusher() {
    const float endLength = PlaySound(GameSoundType::CrusherEnd, 0.0f, false).SoundLength();
    _heldSound = &PlaySound(GameSoundType::HydraulicWhirl, endLength, true);
    _tweens->Move(*Ram, _homePosition, _data->CrusherRetractSeconds)
        .SetEase(engine::tween::Ease::Linear)
        .SetDelay(endLength)
        .SetUpdate(true)
        .OnComplete([this] {
            ReturnHeldSound();
            FinishJob();
        });
}

void CrusherComponent::FinishJob() {
    auto crushJob = std::dynamic_pointer_cast<AppData::Entities::CrusherCrushVehicleJob>(_data->CurrentJob);
    // Any other kind of job makes no cube and stays with the crusher.
    if (crushJob == nullptr) {
        return;
    }
    const std::shared_ptr<AppData::Entities::JunkVehicle>& vehicle = crushJob->JunkVehicle;
    // Naming this crusher lets the scrap job send its forklift here for the cube.
    if (AppData::Entities::IScrapCubeView* cube =
            _mediator->Send(Junkyard::Commands::AddScrapCommand(vehicle, _data.get()))) {
        _data->PlaceInLoadingArea(cube->ViewTransform());
    }
    _mediator->Send(Jobs::Commands::CrusherTaskCompletedCommand(_data->CurrentJob));
    if (vehicle != nullptr) {
        if (auto* view = dynamic_cast<JunkVehicleBehavior*>(vehicle->JunkVehicleBehavior);
            view != nullptr && _junkVehiclePool->IsActive(*view)) {
            _junkVehiclePool->Despawn(*view);
        }
    }
    _data->CurrentJob = nullptr;
    // A job that arrived during the press waits for no further posting.
    CheckForNewJob();
}

void CrusherComponent::ReturnHeldSound() {
    GameSoundBehavior* sound = std::exchange(_heldSound, nullptr);
    if (sound != nullptr && _gameSoundPool->IsActive(*sound)) {
        _gameSoundPool->Despawn(*sound);
    }
}

void CrusherComponent::StopPress() {
    if (_tweens != nullptr && Ram != nullptr) {
        _tweens->Kill(Ram);
    }
    ReturnHeldSound();
}

} // namespace App

/*
 * Shows one junk vehicle at a time by switching between car models that are all prepared up front.
 * Init must run first: it indexes the models by object name, hides them and subscribes to the bus.
 * Spawn then picks and paints the model for its vehicle, and Despawn hides it and returns the view
 * to its home pose. Message handlers compare ids with the current vehicle, so the same
 * subscriptions serve every spawn, while a cancellation source per spawn ends outline time-outs
 * that are still waiting.
 */
#include "game/world/yard/JunkVehicleBehavior.h"

#include "game/model/vehicles/JunkVehicle.h"
#include "game/rules/junkyard/HighlightEntity.h"
#include "game/shared/SceneLoadMessage.h"
#include "game/world/messages/ParentObjectByIds.h"

#include "engine/async/Scheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/rx/MessageBus.h"

#include <fmt/format.h>

#include <glm/gtc/quaternion.hpp>
#include <utility>

namespace App {

namespace {
// Body panels carry a material named like "CarPaint"; glass, chrome and tyres do not.
constexpr std::string_view BodyMaterialFragment = "Car";
} // namespace

void JunkVehicleBehavior::Init(engine::rx::MessageBus& bus, engine::async::Scheduler& scheduler) {
    if (_bus != nullptr)
        return; // injected once; a second injection must not double the subscriptions
    _bus = &bus;
    _scheduler = &scheduler;
    _transform = &GetTransform();
    _home = _transform->Position();

    std::vector<engine::render::MeshRenderer*> renderers;
    for (engine::core::SceneObject* object : Models) {
        if (object == nullptr)
            continue;
        Model model;
        model.Object = object;
        model.Body = object->GetComponent<engine::render::MeshRenderer>();
        model.Outline = object->GetComponent<engine::render::Outline>();
        renderers.clear();
        object->GetComponentsInChildren<engine::render::MeshRenderer>(true, renderers);
        for (engine::render::MeshRenderer* renderer : renderers) {
            model.Parts.emplace(renderer->Object().Name(), &renderer->Object());
            for (std::size_t i = 0; i < renderer->Materials.size(); ++i) {
                // The match is case-sensitive and takes the first hit, so a renderer has at most
                // one painted material: with "Glass", "CarPaint" and "CarTrim" in that order,
                // index 1 is recorded and "CarTrim" keeps its own colour.
                if (renderer->Materials[i].Name.find(BodyMaterialFragment) != std::string::npos) {
                    model.BodyMaterials.emplace_back(renderer, i);
                    break;
                }
            }
        }
        // Hidden before the duplicate check, so a second model of the same name, which never
        // enters the table, does not stay visible either.
        object->SetActive(false);
        if (!_models.emplace(object->Name(), std::move(model)).second)
            engine::io::Log::Warning(
                fmt::format("JunkVehicleBehavior: the model {} is authored twice; the first one is used",
                            object->Name()));
    }

    World::ReceiveAsChild(
        bus, [this](std::int64_t childId) { return _spawned && _data != nullptr && childId == _data->Id(); },
        *_transform)
        .AddTo(_sceneDisposables);
    bus.Receive<World::HighlightEntity>()
        .Subscribe([this](const World::HighlightEntity& message) {
            if (_spawned && _data != nullptr && message.Id == _data->Id() && _outline != nullptr)
                OnHighlight(message.Highlight);
        })
        .AddTo(_sceneDisposables);
    bus.Receive<Quillaret::Common::SceneLoadMessage>()
        .Subscribe([this](const Quillaret::Common::SceneLoadMessage&) {
            // Ends a waiting outline time-out as well as the subscriptions, so nothing started
            // here acts on the view after the stage switch.
            _cancellation.Cancel();
            _sceneDisposables.Dispose();
        })
        .AddTo(_sceneDisposables);
}

std::int64_t JunkVehicleBehavior::Id() const {
    return _data != nullptr ? _data->Id() : 0;
}

void JunkVehicleBehavior::Spawn(std::shared_ptr<AppData::Entities::JunkVehicle> vehicle) {
    _data = std::move(vehicle);
    _spawned = _data != nullptr;
    // The model is chosen and painted before the vehicle is given this view, and the object is
    // activated last, so it does not appear with the previous model.
    SetCarModel();
    if (_data != nullptr)
        _data->InitBehavior(*this);
    Object().SetActive(true);
}

void JunkVehicleBehavior::Despawn() {
    _spawned = false;
    // A time-out of this spawn must not switch off the outline of the next vehicle shown here.
    _cancellation.Cancel();
    // A cancelled source cannot serve again; the next spawn's highlights need a token that is not
    // already cancelled.
    _cancellation = engine::async::CancellationSource();
    _transform->SetPositionAndRotation(_home, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    Object().SetActive(false);
    if (_carModel != nullptr)
        _carModel->SetActive(false);
}

void JunkVehicleBehavior::SetCarModel() {
    // Switched off even when the next vehicle uses the same model; it is then simply switched on
    // again below.
    if (_carModel != nullptr)
        _carModel->SetActive(false);
    const auto found = _data != nullptr ? _models.find(_data->Name) : _models.end();
    if (found == _models.end()) {
        // Shown without a model rather than with the previous vehicle's body and outline.
        _carModel = nullptr;
        _bodyRenderer = nullptr;
        _outline = nullptr;
        engine::io::Log::Warning(
            fmt::format("JunkVehicleBehavior: no car model named \"{}\"; the vehicle {} is shown without one",
                        _data != nullptr ? _data->Name : std::string(), Id()));
        return;
    }
    Model& model = found->second;
    _bodyRenderer = model.Body;
    _carModel = model.Object;
    _outline = model.Outline;
    // Painted at every spawn, because one model object serves all vehicles of its name and still
    // has the last one's colour.
    for (auto& [renderer, index] : model.BodyMaterials)
        renderer->Materials[index].Color = _data->Color;
    _carModel->SetActive(true);
}

void JunkVehicleBehavior::OnHighlight(bool highlight) {
    _outline->SetHighlighted(highlight);
    // The wait runs detached, so the message handler returns at once. It takes the current outline
    // and token with it: a later despawn replaces the source and a later spawn may change the
    // outline, yet this wait stays tied to the spawn that started it.
    OutlineTimeout(*_outline, _cancellation.Token()).Forget(*_scheduler);
}

engine::async::Task<void> JunkVehicleBehavior::OutlineTimeout(engine::render::Outline& outline,
                                                              engine::async::CancellationToken token) {
    try {
        co_await _scheduler->DelaySeconds(OutlineTimeoutSeconds, engine::async::TimeKind::Scaled, token);
    } catch (const engine::async::TaskCanceled&) {
        // A despawn or a stage switch: the view may be gone, so nothing is touched.
        co_return;
    }
    if (Object().ActiveSelf())
        outline.SetHighlighted(false);
}

engine::core::Transform& JunkVehicleBehavior::ViewTransform() {
    return GetTransform();
}

// Answers for any authored model, not just the one shown, and gives null for an unknown name. The
// pointer stays valid as long as the view, since the table is filled only in Init.
const AppData::Entities::VehicleModelParts*
JunkVehicleBehavior::ModelParts(std::string_view vehicleName) const {
    const auto found = _models.find(vehicleName);
    return found != _models.end() ? &found->second.Parts : nullptr;
}

} // namespace App

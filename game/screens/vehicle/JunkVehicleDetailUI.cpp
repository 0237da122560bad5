/*
 * Shows one junk vehicle as a title and a row per part, and steps to its neighbours in the yard. A
 * browse message leads to Show, which closes the previous vehicle, spawns pooled rows and watches
 * the part list so that a removed part loses its row. Browse does not change the panel itself: it
 * sends a select command through the mediator, and the panel changes when a browse message
 * arrives. The rows are kept both by name and in order, and the two must stay in agreement.
 */
#include "game/screens/vehicle/JunkVehicleDetailUI.h"

#include "game/model/layout/YardSpotComponent.h"
#include "game/model/vehicles/IJunkVehicleView.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/rules/junkyard/HighlightEntity.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/player/BrowseJunkVehicleMessage.h"
#include "game/shared/SceneLoadMessage.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/mediator/Mediator.h"
#include "engine/rx/MessageBus.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace App {

namespace {

// The camera stands off the vehicle by this much on x and z.
constexpr float CameraOffset = 5.0f;

} // namespace

// Left walks up the list of yard spots and Right walks down it.
void JunkVehicleDetailUI::Init(engine::mediator::Mediator& mediator, Junkyard::JunkyardState& junkyardState,
                               JunkVehiclePartUI::Pool& partUIPool, GameSoundBehavior::Pool& soundPool,
                               engine::rx::MessageBus& bus) {
    _mediator = &mediator;
    _junkyardState = &junkyardState;
    _junkVehiclePartPool = &partUIPool;
    _sounds = &soundPool;
    _bus = &bus;
    _selectJunkVehicleCommand.JunkVehicle.reset();
    _selectJunkVehicleCommand.Position = glm::vec3(0.0f);
    // Lets Despawn tell whether the pools and bus are set, since OnDisable may call it before
    // Init.
    _initialised = true;

    if (Left != nullptr) {
        Left->OnClick.AddListener([this] { Browse(true); });
    }
    if (Right != nullptr) {
        Right->OnClick.AddListener([this] { Browse(false); });
    }
    _sceneDisposable.Add(bus.Receive<BrowseJunkVehicleMessage>().Subscribe(
        [this](const BrowseJunkVehicleMessage& message) { Show(message.Vehicle); }));
    // A scene load ends both bus subscriptions, this one included, so later browse messages no
    // longer reach the panel.
    _sceneDisposable.Add(bus.Receive<Quillaret::Common::SceneLoadMessage>().Subscribe(
        [this](const Quillaret::Common::SceneLoadMessage&) { _sceneDisposable.Dispose(); }));
}

JunkVehiclePartUI* JunkVehicleDetailUI::RowOf(const std::string& partName) const {
    const auto found = _parts.find(partName);
    return found != _parts.end() ? found->second : nullptr;
}

void JunkVehicleDetailUI::Show(const std::shared_ptr<AppData::Entities::JunkVehicle>& vehicle) {
    if (vehicle == nullptr) {
        return;
    }
    // Only a switch from one vehicle to another makes the tap sound; opening the panel is silent.
    if (_brixVehicle != nullptr) {
        _sounds->Spawn(GameSoundType::ButtonTap).Play();
    }
    // Held here: the message that brought the vehicle may be its last owner's.
    const std::shared_ptr<AppData::Entities::JunkVehicle> shown = vehicle;
    // Runs before _brixVehicle changes, so the highlight is switched off on the old vehicle.
    Despawn();
    // Despawn returns early when nothing is shown, so the part subscription is cleared here too.
    _disposable.Clear();
    _brixVehicle = shown;

    for (const auto& [name, part] : shown->Parts) {
        JunkVehiclePartUI& row = _junkVehiclePartPool->Spawn(shown, part);
        if (Container != nullptr) {
            row.Object().GetTransform().SetParent(&Container->Object().GetTransform(), false);
            // Placing each row last makes the order on screen follow the order of the part list.
            row.Object().GetTransform().SetAsLastSibling();
        }
        _parts[name] = &row;
        _rowOrder.push_back(&row);
    }
    if (VehicleName != nullptr) {
        VehicleName->SetText(engine::text::Format("{0} {1}", shown->Year, shown->DisplayName));
    }
    // Needs _brixVehicle to be set already, as the message carries its id.
    PublishHighlight(true);
    ManageUI::Show(true);

    _disposable.Add(shown->Parts.ObserveRemove().Subscribe(
        [this](const engine::rx::DictionaryRemoveEvent<std::string, std::shared_ptr<AppData::Entities::VehiclePart>>&
                   removed) {
            const auto found = _parts.find(removed.Key);
            if (found == _parts.end()) {
                return;
            }
            JunkVehiclePartUI* row = found->second;
            // The row leaves both collections before it goes back to the pool, so a later Despawn
            // cannot return it twice.
            _parts.erase(found);
            std::erase(_rowOrder, row);
            _junkVehiclePartPool->Despawn(*row);
        }));
}

void JunkVehicleDetailUI::Despawn() {
    if (!_initialised || _brixVehicle == nullptr) {
        return;
    }
    // Taken out first: giving a row back may run this again.
    const std::vector<JunkVehiclePartUI*> rows = std::move(_rowOrder);
    _rowOrder.clear();
    _parts.clear();
    for (JunkVehiclePartUI* row : rows) {
        _junkVehiclePartPool->Despawn(*row);
    }
    _disposable.Clear();
    // Comes before the reset, which would leave no id to publish. If a nested run has already
    // closed the vehicle, this publishes nothing.
    PublishHighlight(false);
    _brixVehicle.reset();
}

void JunkVehicleDetailUI::OnDisable() {
    Despawn();
}

void JunkVehicleDetailUI::PublishHighlight(bool on) {
    if (_bus != nullptr && _brixVehicle != nullptr) {
        _bus->Publish(World::HighlightEntity{_brixVehicle->Id(), on});
    }
}

// Finds the spot holding the shown vehicle, then walks one way to the nearest spot with a vehicle.
// With spots A, empty, B and A shown, going forward skips index 1 and selects B at index 2. There
// is no wrap: at either end the call does nothing.
void JunkVehicleDetailUI::Browse(bool forward) {
    if (_brixVehicle == nullptr || _junkyardState == nullptr) {
        return;
    }
    const auto& spots = _junkyardState->YardSpots.Items();
    int current = -1;
    for (int i = 0; i < static_cast<int>(spots.size()); ++i) {
        if (spots[static_cast<std::size_t>(i)] != nullptr &&
            spots[static_cast<std::size_t>(i)]->Id() == _brixVehicle->YardId) {
            current = i;
            break;
        }
    }
    // The shown vehicle's yard id matches no spot, so there is no place to step from.
    if (current < 0) {
        return;
    }
    const int step = forward ? 1 : -1;
    for (int i = current + step; i >= 0 && i < static_cast<int>(spots.size()); i += step) {
        const YardSpotComponent* spot = spots[static_cast<std::size_t>(i)];
        if (spot != nullptr && spot->Data.JunkVehicle != nullptr) {
            SelectNextVehicle(spot->Data.JunkVehicle);
            return;
        }
    }
}

void JunkVehicleDetailUI::SelectNextVehicle(const std::shared_ptr<AppData::Entities::JunkVehicle>& vehicle) {
    if (vehicle == nullptr) {
        return;
    }
    // A vehicle without a view in the scene is treated as standing at the origin.
    glm::vec3 position(0.0f);
    if (vehicle->JunkVehicleBehavior != nullptr) {
        position = vehicle->JunkVehicleBehavior->ViewTransform().Position();
    }
    _selectJunkVehicleCommand.JunkVehicle = vehicle;
    // Height is kept. A vehicle at (12, 0, 8) gives the position (7, 0, 3).
    _selectJunkVehicleCommand.Position = {position.x - CameraOffset, position.y, position.z - CameraOffset};
    _mediator->Send(_selectJunkVehicleCommand);
    // Not kept: the command would hold the vehicle after it left the yard.
    _selectJunkVehicleCommand.JunkVehicle.reset();
}

} // namespace App

/*
 * Checks a picked vehicle against the yard and the parts department, then switches the panels,
 * publishes the vehicle on the bus and moves the camera. Both checks come before the first change,
 * so a refusal leaves an error in the log and nothing else. The yard check runs first and decides
 * which error is logged when both would fail.
 */
#include "game/rules/player/SelectJunkVehicleHandler.h"

#include "game/frame/CameraTarget.h"
#include "game/frame/UIState.h"
#include "game/model/configs/PartsShopConfig.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/player/BrowseJunkVehicleMessage.h"
#include "game/rules/player/PanelSelection.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/rx/MessageBus.h"
#include "engine/text/Format.h"

#include <string>

namespace App::Player::Commands {

SelectJunkVehicleHandler::SelectJunkVehicleHandler(Quillaret::Common::IFeatureLogger& logger,
                                                   UIState& uiState, CameraTarget& camera,
                                                   Junkyard::JunkyardState& junkyardState,
                                                   AppData::Configs::PartsShopConfig& partsShopConfig,
                                                   engine::rx::MessageBus& bus)
    : _logger(logger)
    , _uiState(uiState)
    , _camera(camera)
    , _junkyardState(junkyardState)
    , _partsShopConfig(partsShopConfig)
    , _bus(bus) {}

bool SelectJunkVehicleHandler::Handle(const SelectJunkVehicleCommand& command) {
    const auto& vehicle = command.JunkVehicle;
    bool inYard = false;
    if (vehicle != nullptr) {
        // Matched by id, not by pointer, so another object for the same vehicle passes; null
        // entries in the yard are skipped.
        for (const auto& parked : _junkyardState.JunkVehiclesInYard) {
            if (parked != nullptr && parked->Id() == vehicle->Id()) {
                inYard = true;
                break;
            }
        }
    }
    // A null vehicle gets an empty name, so the refusal below can log it without reading through
    // the pointer.
    const std::string name = vehicle != nullptr ? vehicle->Name : std::string();
    if (!inYard) {
        _logger.Error("unable to select junk vehicle " + name + " that is not in the yard");
        return false;
    }
    const std::int32_t level = _partsShopConfig.PartsDepartmentLevel.Value();
    if (level <= 0) {
        _logger.Error(engine::text::Format("unable to select junk vehicle {0}.  parts department level {1}",
                                           name, level));
        return false;
    }
    // The panels switch before the message goes out, and the message carries the command's own
    // vehicle object, not the yard entry it matched.
    ShowOnlyPanel(_uiState, GameUserInterfaceType::JunkVehicle);
    _bus.Publish(BrowseJunkVehicleMessage(vehicle));
    // Forced, so picking the same vehicle again still brings the camera back to it.
    _camera.CameraFocus.SetValueAndForceNotify(command.Position);
    _camera.CameraZoom.SetValueAndForceNotify(VehicleZoom);
    return true;
}

} // namespace App::Player::Commands

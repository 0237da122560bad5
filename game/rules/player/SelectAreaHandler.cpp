/*
 * Answers a request to look at an area: it checks the marketplace lock, switches the panels
 * through ShowOnlyPanel, then moves the camera. The lock comes first, so a refusal leaves panels
 * and camera as they were. When no panel has the type, the others still close, the camera still
 * moves and the answer is true.
 */
#include "game/rules/player/SelectAreaHandler.h"

#include "game/frame/CameraTarget.h"
#include "game/frame/ManagementClickAreaBehavior.h"
#include "game/frame/UIState.h"
#include "game/model/configs/ServiceAreaConfig.h"
#include "game/rules/player/PanelSelection.h"
#include "game/shared/IFeatureLogger.h"

#include <string>

namespace App::Player::Commands {

SelectAreaHandler::SelectAreaHandler(Quillaret::Common::IFeatureLogger& logger, UIState& uiState,
                                     AppData::Configs::ServiceAreaConfig& serviceAreaConfig,
                                     CameraTarget& camera)
    : _logger(logger)
    , _uiState(uiState)
    , _serviceAreaConfig(serviceAreaConfig)
    , _camera(camera) {}

bool SelectAreaHandler::Handle(const SelectAreaCommand& command) {
    const GameUserInterfaceType type = command.Type;
    if (_serviceAreaConfig.ServiceAreaLevel.Value() == 0 && type == GameUserInterfaceType::Marketplace) {
        _logger.Warning("unable to select area " + std::string(ToString(type)));
        return false;
    }
    ShowOnlyPanel(_uiState, type);
    const auto area = _uiState.ManageClickAreas.find(type);
    // A type listed with a null area counts as missing, so both cases use the command's position
    // and zoom.
    if (area != _uiState.ManageClickAreas.end() && area->second != nullptr) {
        _camera.CameraFocus.Set(area->second->CameraCenterPosition);
        _camera.CameraZoom.Set(area->second->Zoom);
    } else {
        _camera.CameraFocus.Set(command.Position);
        _camera.CameraZoom.Set(command.Zoom);
    }
    return true;
}

} // namespace App::Player::Commands

#pragma once

#include "game/frame/GameUserInterfaceType.h"

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

#include <glm/vec3.hpp>

namespace AppData::Configs {
class ServiceAreaConfig;
}
namespace App {
struct CameraTarget;
class UIState;
} // namespace App
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App::Player::Commands {

// Senders that select areas often keep one of these and overwrite its fields before each send.
struct SelectAreaCommand {
    using Reply = bool;
    glm::vec3 Position{0.0f};
    GameUserInterfaceType Type = GameUserInterfaceType::None;
    int Zoom = 0;
};

// Opens the management panel of an area and points the camera at it: at the area's own tappable
// world place and zoom when the stage has one, else at the command's position and zoom. The
// marketplace cannot be opened before the service area is bought.
class SelectAreaHandler final : public engine::mediator::IRequestHandler<Commands::SelectAreaCommand> {
public:
    using SelectAreaCommand = Commands::SelectAreaCommand;
    using Inject = engine::di::Inject<Quillaret::Common::IFeatureLogger&, UIState&,
                                      AppData::Configs::ServiceAreaConfig&, CameraTarget&>;
    SelectAreaHandler(Quillaret::Common::IFeatureLogger& logger, UIState& uiState,
                      AppData::Configs::ServiceAreaConfig& serviceAreaConfig, CameraTarget& camera);

    bool Handle(const SelectAreaCommand& command) override;

private:
    Quillaret::Common::IFeatureLogger& _logger;
    UIState& _uiState;
    AppData::Configs::ServiceAreaConfig& _serviceAreaConfig;
    CameraTarget& _camera;
};

} // namespace App::Player::Commands

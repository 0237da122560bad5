#pragma once

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

#include <glm/vec3.hpp>
#include <memory>

namespace AppData::Configs {
class PartsShopConfig;
}
namespace AppData::Entities {
class JunkVehicle;
}
namespace App {
struct CameraTarget;
class UIState;
} // namespace App
namespace App::Junkyard {
class JunkyardState;
}
namespace engine::rx {
class MessageBus;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App::Player::Commands {

// The camera keeps one of these and overwrites its fields before each send.
struct SelectJunkVehicleCommand {
    using Reply = bool;
    std::shared_ptr<AppData::Entities::JunkVehicle> JunkVehicle;
    glm::vec3 Position{0.0f};
};

// Opens the vehicle-detail panel for a vehicle standing in the yard and brings the camera close to
// it. Browsing needs the parts department.
class SelectJunkVehicleHandler final
    : public engine::mediator::IRequestHandler<Commands::SelectJunkVehicleCommand> {
public:
    using SelectJunkVehicleCommand = Commands::SelectJunkVehicleCommand;
    static constexpr int VehicleZoom = 10;

    using Inject = engine::di::Inject<Quillaret::Common::IFeatureLogger&, UIState&, CameraTarget&,
                                      Junkyard::JunkyardState&, AppData::Configs::PartsShopConfig&,
                                      engine::rx::MessageBus&>;
    SelectJunkVehicleHandler(Quillaret::Common::IFeatureLogger& logger, UIState& uiState,
                             CameraTarget& camera, Junkyard::JunkyardState& junkyardState,
                             AppData::Configs::PartsShopConfig& partsShopConfig, engine::rx::MessageBus& bus);

    bool Handle(const SelectJunkVehicleCommand& command) override;

private:
    Quillaret::Common::IFeatureLogger& _logger;
    UIState& _uiState;
    CameraTarget& _camera;
    Junkyard::JunkyardState& _junkyardState;
    AppData::Configs::PartsShopConfig& _partsShopConfig;
    engine::rx::MessageBus& _bus;
};

} // namespace App::Player::Commands

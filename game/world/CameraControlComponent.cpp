#include "game/world/CameraControlComponent.h"

namespace App {

CameraControlComponent::CameraControlComponent() = default;

CameraControlComponent::~CameraControlComponent() = default;

} // namespace App

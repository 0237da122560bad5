#pragma once

#include "game/shared/IFeatureLogger.h"

#include "engine/core/Component.h"

namespace engine::core {
class SceneManager;
}

namespace App {

// Keeps one UI event system when several scenes bring their own: the one tagged "EventSystem"
// (else the first found), so the UI never ends up with none.
class EventSystemFix final : public engine::core::Component {
public:
    void Init(Quillaret::Common::IFeatureLogger& logger, engine::core::SceneManager& scenes);
};

} // namespace App

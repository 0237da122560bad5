#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace engine::core {
class Transform;
}

namespace App {

// The pile the forklifts drop scrap cubes on, added to the scene's pile object at scene set-up.
class ScrapDumpPileComponent final : public engine::core::Component {
public:
    std::int64_t Id = 0;

    // Puts the cube on the pile: its last child, at the pile's origin with no turn of its own,
    // keeping the cube's world size. Every cube takes the same place.
    void DropScrapInPile(engine::core::Transform& scrap);
};

} // namespace App

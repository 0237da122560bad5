#pragma once

// The world test stage with tow trucks made from the shipped tow-truck template and tree on the tow
// trucks' road. Only the truck's start sound has a clip; the other sounds stay silent.

#include "game/model/jobs/TowTruckJob.h"
#include "tests/game/world/support/WorldTestStage.h"

#include <string_view>

namespace App::Tests {

class TowTruckTestStage : public WorldTestStage {
public:
    explicit TowTruckTestStage(RulesSceneLayout layout = {})
        : WorldTestStage(layout, {"trees/TowTruck.json", "templates/TowTruck.json"}, TruckClipOnly) {
        LayRoad();
    }

private:
    static double TruckClipOnly(std::string_view clip) {
        return clip == ClipNameOf(GameSoundType::TowTruckStart) ? 0.5 : 0.0;
    }
};

} // namespace App::Tests

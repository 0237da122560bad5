#pragma once

namespace App::World {

// Opens (true) or closes (false) the missions panel; the missions button fades itself out while the
// panel is open and back in when it closes.
struct BM_ToggleMissionsPanel {
    explicit BM_ToggleMissionsPanel(bool enabled)
        : Enabled(enabled) {}
    bool Enabled;
};

} // namespace App::World

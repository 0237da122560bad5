#pragma once

#include <string>

namespace AppData {

// Which music clips a stage plays: each game layer takes the first clip of the music folder whose
// name contains its text. The first layer leads at full volume; the second and third come in as the
// stage's progress grows. A stage without this asset plays "stage1", "stage2" and "stage3".
struct StageMusicSO {
    std::string Layer1 = "stage1";
    std::string Layer2 = "stage2";
    std::string Layer3 = "stage3";
};

} // namespace AppData

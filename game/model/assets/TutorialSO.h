#pragma once

#include "game/model/assets/FeatureAssetFields.h"

#include <cstdint>
#include <string>
#include <vector>

namespace AppData {

// An upgrade a tutorial step points at; only its name is used, to find the upgrade's tile.
struct TutorialUpgradeSO {
    UpgradeRef Upgrade;
    std::int32_t RequiredLevel = 0;
};

// One tutorial step's content: its dialog is "Tutorial.Intro." + Name.
struct TutorialSequenceSO {
    std::string Name;
    std::int32_t SecondsBeforeSequenceEnd = 0;
    std::vector<TutorialUpgradeSO> Upgrades;
};

// A stage's scripted tutorial. The script takes the sequences from the end of the list: the last one
// serves the first step.
struct TutorialSO {
    std::vector<TutorialSequenceSO> Sequences;
};

// Whether stages with a tutorial run it: a switch of the whole process, off for test runs that play
// a new game without it.
struct TutorialSettings {
    bool Enabled = true;
};

} // namespace AppData

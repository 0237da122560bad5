/*
 * Builds the stage's mission lists from the configured assets and keeps the completed count
 * current by recounting whenever a mission's Completed flag notifies.
 */
#include "game/rules/missions/MissionsState.h"

#include "game/model/assets/MissionSO.h"
#include "game/model/blueprints/IStageBP.h"

namespace App::Missions {

using AppData::Entities::Mission;

MissionsState::MissionsState(Blueprint::Stage1::IStageBP& stageBP, Mission::Factory& missionFactory) {
    const auto& configured = stageBP.Missions();
    AllMissions.Reserve(static_cast<int>(configured.size()));
    AvailableMissions.Reserve(static_cast<int>(configured.size()));
    for (const auto& asset : configured) {
        AllMissions.Add(std::shared_ptr<Mission>(missionFactory.Create(asset)));
    }
    // Both lists share the same mission objects, so a flag set through one is seen through the
    // other.
    for (const auto& mission : AllMissions) {
        if (!mission->RewardCollected.Value()) {
            AvailableMissions.Add(mission);
        }
    }
    // Gives the count its starting value without relying on a subscription to fire.
    CountCompleted();
    for (const auto& mission : AllMissions) {
        _subscriptions.Add(mission->Completed.Subscribe([this](const bool&) { CountCompleted(); }));
    }
}

// Linear search by exact name; with duplicate names the first configured mission wins.
std::shared_ptr<Mission> MissionsState::FindByName(std::string_view name) const {
    for (const auto& mission : AllMissions) {
        if (mission->Name == name) {
            return mission;
        }
    }
    return nullptr;
}

// Recounts from zero instead of adding one, so a repeated notification cannot make the count
// drift.
void MissionsState::CountCompleted() {
    int completed = 0;
    for (const auto& mission : AllMissions) {
        if (mission->Completed.Value()) {
            ++completed;
        }
    }
    MissionsCompletedRxB.Set(completed);
}

} // namespace App::Missions

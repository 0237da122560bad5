/*
 * Binds a pooled row to one tow-truck job and keeps it current through two subscriptions, one for
 * progress and one for status. Spawn fills and shows the row; Despawn ends both subscriptions and
 * lets go of the job. The cancel button is wired in Init and acts through the mediator on
 * whichever job the row holds when it is clicked.
 */
#include "game/screens/marketplace/JunkPickupUI.h"

#include "game/model/jobs/TowTruckJob.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/rules/jobs/CancelTowTruckJobHandler.h"

#include "engine/core/SceneObject.h"
#include "engine/mediator/Mediator.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <string>

namespace App {

// The listener reads the job at click time, so one registration serves all jobs the row shows
// later. Adding it in Spawn would stack another listener with each reuse.
void JunkPickupUI::Init(engine::mediator::Mediator& mediator, GameSoundBehavior::Pool& soundPool) {
    _mediator = &mediator;
    _soundPool = &soundPool;
    if (CancelButton != nullptr) {
        CancelButton->OnClick.AddListener([this] { Cancel(); });
    }
}

std::int64_t JunkPickupUI::Id() const {
    return _towTruckJob != nullptr ? _towTruckJob->Id : 0;
}

void JunkPickupUI::Spawn(std::shared_ptr<AppData::Entities::TowTruckJob> job) {
    _towTruckJob = std::move(job);
    if (TowTruckName != nullptr) {
        TowTruckName->SetText({});
    }
    if (CancelButton != nullptr) {
        CancelButton->SetInteractable(true);
    }
    _pickupProgressSub = _towTruckJob->Progress().Subscribe([this](float progress) {
        if (PickupProgress != nullptr) {
            PickupProgress->SetValue(progress);
        }
    });
    // A job no truck has taken has no status yet, and stays cancellable.
    _statusSub = _towTruckJob->Status.Subscribe([this](const std::string& status) {
        if (TowTruckName != nullptr) {
            TowTruckName->SetText(status);
        }
        // An empty status leaves the button open; any text in it, such as a truck's name, closes
        // it.
        if (CancelButton != nullptr) {
            CancelButton->SetInteractable(status.empty());
        }
    });
    if (CarName != nullptr) {
        const auto& vehicle = _towTruckJob->JunkVehicle;
        CarName->SetText(vehicle != nullptr
                             ? engine::text::Format("{0} {1}", vehicle->Year, vehicle->DisplayName)
                             : std::string());
    }
    Object().SetActive(true);
}

void JunkPickupUI::Despawn() {
    // Both subscriptions end before the row is emptied, so a late update cannot write into it.
    _pickupProgressSub.Dispose();
    _statusSub.Dispose();
    if (TowTruckName != nullptr) {
        TowTruckName->SetText({});
    }
    _towTruckJob = nullptr;
    Object().SetActive(false);
}

void JunkPickupUI::Cancel() {
    if (_towTruckJob == nullptr) {
        return;
    }
    // An accepted cancel returns this row to its pool before the send comes back.
    if (_mediator->Send(Jobs::Commands::CancelTowTruckJobCommand(_towTruckJob))) {
        // The job may already be null here, but Despawn leaves the sound pool pointer set.
        _soundPool->Spawn(GameSoundType::JobCanceled).Play();
    } else {
        _soundPool->Spawn(GameSoundType::ButtonTap).Play();
    }
}

} // namespace App

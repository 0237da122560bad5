/*
 * Sends an area selection when the button is clicked and keeps a badge fed with the taken and
 * total tow-truck job counts. Both counts are read again whenever either collection changes size.
 */
#include "game/screens/marketplace/MarketplaceButtonComponent.h"

#include "game/rules/jobs/JobsState.h"
#include "game/screens/CountNotifyUI.h"

#include "engine/mediator/Mediator.h"
#include "engine/ui/Button.h"

namespace App {

void MarketplaceButtonComponent::Init(engine::mediator::Mediator& mediator, Jobs::JobsState& jobsState) {
    if (SelectButton != nullptr) {
        // The mediator is captured by reference, so it must outlive this listener.
        SelectButton->OnClick.AddListener([this, &mediator] {
            _cmd.Type = Type;
            _cmd.Position = glm::vec3(0.0f);
            _cmd.Zoom = Zoom;
            mediator.Send(_cmd);
        });
    }
    auto countJobs = [this, &jobsState] {
        _takenTowTruckJobs = jobsState.TakenTowTruckJobs.Count();
        _totalTowTruckJobs = jobsState.TowTruckJobs.Count();
        UpdateMarketplaceCounter();
    };
    // Fills the badge at once, so it does not have to wait for the first change in either
    // collection.
    countJobs();
    _subscriptions.Add(
        jobsState.TakenTowTruckJobs.ObserveCountChanged().Subscribe([countJobs](int) { countJobs(); }));
    _subscriptions.Add(
        jobsState.TowTruckJobs.ObserveCountChanged().Subscribe([countJobs](int) { countJobs(); }));
}

void MarketplaceButtonComponent::UpdateMarketplaceCounter() {
    if (Counter != nullptr) {
        Counter->SetNumberOutOfMax(_takenTowTruckJobs, _totalTowTruckJobs);
    }
}

} // namespace App

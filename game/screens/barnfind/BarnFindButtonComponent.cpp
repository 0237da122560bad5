/*
 * Shows the barn-find button only while an offer is available and sends a select-area command when
 * it is clicked. Init sets the first visibility, wires the click and registers the button;
 * UpdateActive repeats the visibility check later.
 */
#include "game/screens/barnfind/BarnFindButtonComponent.h"

#include "game/frame/UIState.h"
#include "game/model/places/BarnFindAD.h"
#include "game/rules/barnfind/BarnFindState.h"

#include "engine/core/SceneObject.h"
#include "engine/mediator/Mediator.h"
#include "engine/ui/Button.h"

namespace App {

void BarnFindButtonComponent::Init(UIState& uiState, engine::mediator::Mediator& mediator,
                                   BarnFind::BarnFindState& barnFindState) {
    // Must be stored before OfferWaiting is asked, since without the state it answers false and
    // the button would start hidden.
    _barnFindState = &barnFindState;
    // Hidden until an offer waits; one already waiting (the barn-find panel may have been set up
    // first) keeps it on screen.
    Object().SetActive(OfferWaiting());
    _cmd.Type = Type;
    _cmd.Position = glm::vec3(0.0f);
    _cmd.Zoom = Zoom;
    if (SelectButton != nullptr) {
        SelectButton->OnClick.AddListener([this, &mediator] { mediator.Send(_cmd); });
    }
    // The first button registered for barn finds keeps the entry; a later one still works but is
    // not listed.
    if (!uiState.TargetItems.ContainsKey(GameUserInterfaceType::BarnFind)) {
        uiState.TargetItems.Add(GameUserInterfaceType::BarnFind, this);
    }
}

bool BarnFindButtonComponent::OfferWaiting() const {
    if (_barnFindState == nullptr) {
        return false;
    }
    for (const auto& barnFind : _barnFindState->BarnFinds) {
        // One available offer is enough, so the search stops there; null entries are passed over.
        if (barnFind != nullptr && barnFind->State.Value() == AppData::Entities::BarnFindType::Available) {
            return true;
        }
    }
    return false;
}

void BarnFindButtonComponent::UpdateActive() {
    Object().SetActive(OfferWaiting());
}

} // namespace App

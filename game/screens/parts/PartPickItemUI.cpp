/*
 * Shows one part in a pooled row, with its picking progress and a waiting or picking label. Spawn
 * binds the part and subscribes to its progress, SetPicking switches the label, and Despawn
 * releases both part and subscription. The cancel button sends the part's cancellation through the
 * mediator.
 */
#include "game/screens/parts/PartPickItemUI.h"

#include "game/model/vehicles/VehiclePart.h"
#include "game/rules/partsshop/CancelTakePartHandler.h"
#include "game/screens/widgets/PartConditionUI.h"

#include "engine/core/SceneObject.h"
#include "engine/mediator/Mediator.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"

#include <utility>

namespace App {

void PartPickItemUI::Init(engine::mediator::Mediator& mediator, GameSoundBehavior::Pool& soundPool) {
    _mediator = &mediator;
    _soundPool = &soundPool;
    if (CancelButton != nullptr) {
        CancelButton->OnClick.AddListener([this] { CancelTakePart(); });
    }
}

void PartPickItemUI::Spawn(std::shared_ptr<AppData::Entities::VehiclePart> part) {
    // The previous subscription ends before the part is replaced, so a row spawned again cannot
    // receive progress from its former part.
    _progress.Dispose();
    _partData = std::move(part);
    // Set directly because SetPicking returns early when the value is unchanged; ShowStatus below
    // writes the label in either case.
    _picking = false;
    // A null part is accepted: the row is shown without a subscription, its id is 0 and its cancel
    // button has no effect.
    if (_partData == nullptr) {
        Object().SetActive(true);
        return;
    }
    if (PartName != nullptr) {
        PartName->SetText(_partData->DisplayName);
    }
    if (Value != nullptr) {
        Value->SetText(engine::text::Format("{0:C0}", _partData->Value));
    }
    if (PartIcon != nullptr) {
        PartIcon->SetSprite(_partData->Icon);
    }
    if (PartCondition != nullptr) {
        PartCondition->SetCondition(_partData->Condition);
    }
    if (CancelButton != nullptr) {
        CancelButton->SetInteractable(true);
    }
    // A part that was cancelled earlier comes back with the progress it had.
    _progress = _partData->PickingProgress.Subscribe([this](float progress) {
        if (Progress != nullptr) {
            Progress->SetSize(progress);
        }
    });
    ShowStatus();
    Object().SetActive(true);
}

void PartPickItemUI::Despawn() {
    _progress.Dispose();
    _partData.reset();
    _picking = false;
    Object().SetActive(false);
}

void PartPickItemUI::CancelTakePart() {
    if (_partData == nullptr || _mediator == nullptr) {
        return;
    }
    // Keep the part: an accepted cancel gives this row back (and clears its part) before the reply.
    const auto part = _partData;
    // The tap sounds only when the cancel is accepted. By then the row's own part may be cleared,
    // but Despawn keeps the sound pool pointer.
    if (_mediator->Send(PartsShop::Commands::CancelTakePartHandler::CancelTakePartCommand(part))) {
        _soundPool->Spawn(GameSoundType::ButtonTap).Play();
    }
}

void PartPickItemUI::SetPicking(bool picking) {
    // Callers may repeat the same state freely, since only a change reaches the label.
    if (picking == _picking) {
        return;
    }
    _picking = picking;
    ShowStatus();
}

void PartPickItemUI::ShowStatus() {
    if (Status == nullptr) {
        return;
    }
    const std::string_view label = _picking ? PickingLabel : WaitingLabel;
    // The comparison avoids building a string and setting the text again when the label already
    // matches.
    if (Status->GetText() != label) {
        Status->SetText(std::string(label));
    }
}

// Zero stands for a row without a part.
std::int64_t PartPickItemUI::Id() const {
    return _partData != nullptr ? _partData->Id : 0;
}

} // namespace App

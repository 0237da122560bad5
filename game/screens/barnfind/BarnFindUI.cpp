/*
 * Follows barn-find offers through a subscription on each offer's state and mirrors the waiting
 * one in the panel. Init watches the offers already in the collection and then later additions.
 * Their state changes arrive in OnState, which either shows an Available offer or returns the
 * panel to its idle form. Accepting and rejecting send a command through the mediator instead of
 * writing the state here, so the tabs follow from the subscription. These paths share
 * _availableBarnFind, which is null while no offer is on show.
 */
#include "game/screens/barnfind/BarnFindUI.h"

#include "game/frame/ManageUI.h"
#include "game/frame/UIState.h"
#include "game/model/places/BarnFindAD.h"
#include "game/rules/barnfind/BarnFindState.h"
#include "game/rules/barnfind/UpdateBarnFindHandler.h"
#include "game/rules/player/ToastMessageHandler.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/mediator/Mediator.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <glm/vec3.hpp>

namespace App {

using AppData::Entities::BarnFindAD;
using AppData::Entities::BarnFindType;

namespace {

constexpr float DropOffSpatialBlend = 0.5f;

// The states that end an offer. OnState stops following it on one of these, while any other state
// keeps the subscription, so the offer can still become Available later.
bool IsClosed(BarnFindType state) {
    return state == BarnFindType::Accepted || state == BarnFindType::Declined || state == BarnFindType::Expired;
}

} // namespace

void BarnFindUI::Init(Quillaret::Common::IFeatureLogger& logger, engine::mediator::Mediator& mediator,
                      BarnFind::BarnFindState& barnFindState, UIState& uiState,
                      GameSoundBehavior::Pool& soundPool) {
    _logger = &logger;
    _mediator = &mediator;
    _barnFindState = &barnFindState;
    _uiState = &uiState;
    _soundPool = &soundPool;
    _subBarnFinds.clear();
    _availableBarnFind.reset();
    // Tied to their pages before the tabs are switched below, so those switches already show and
    // hide the right page.
    FollowTab(NewOfferTab, NewOfferPage);
    FollowTab(UpgradesTab, UpgradesPage);

    // Locked first: an offer already waiting unlocks the tab again as it is watched.
    if (NewOfferTab != nullptr) {
        NewOfferTab->SetInteractable(false);
    }
    BarnFindUnAvailable();
    for (const auto& barnFind : barnFindState.BarnFinds) {
        WatchBarnFind(barnFind);
    }
    // The loop above covers the offers present now, this subscription those added later. An offer
    // reached by both would be caught by the id check in WatchBarnFind.
    _addedSubscription = barnFindState.BarnFinds.ObserveAdd().Subscribe(
        [this](const engine::rx::CollectionAddEvent<std::shared_ptr<BarnFindAD>>& added) {
            WatchBarnFind(added.Value);
        });

    if (RejectButton != nullptr) {
        RejectButton->OnClick.AddListener([this] { RejectBarnFind(); });
    }
    if (AcceptButton != nullptr) {
        AcceptButton->OnClick.AddListener([this] {
            // The accept button is left active even with no offer on show, so a tap has to be
            // checked here before the offer is touched.
            if (_availableBarnFind == nullptr) {
                return;
            }
            // Cleared before the command goes out, so the rule sees a plain acceptance. A direct
            // call to AcceptBarnFind leaves the flag as it was.
            _availableBarnFind->RewardVideo = false;
            AcceptBarnFind();
        });
        AcceptButton->Object().SetActive(true);
    }
}

void BarnFindUI::FollowTab(engine::ui::Toggle* tab, engine::core::RectTransform* page) {
    if (tab == nullptr || page == nullptr) {
        return;
    }
    // Each tab has its own slot, so a second call for the same tab replaces its subscription.
    auto& subscription = tab == NewOfferTab ? _newOfferPageSubscription : _upgradesPageSubscription;
    subscription = tab->IsOnProperty().Subscribe([page](bool on) { page->Object().SetActive(on); });
}

void BarnFindUI::WatchBarnFind(const std::shared_ptr<BarnFindAD>& barnFind) {
    if (barnFind == nullptr) {
        return;
    }
    const std::int64_t id = barnFind->Id;
    if (_subBarnFinds.contains(id)) {
        _logger->Warning(engine::text::Format("BarnFindUI: already subbed to barn find {0}", id));
        return;
    }
    // Held before the subscription delivers the current state, so an offer that is already closed
    // can drop its own entry.
    _subBarnFinds.emplace(id, engine::rx::Subscription{});
    // The callback is held by the offer's own State. A shared pointer captured in it would form a
    // cycle and keep the offer alive.
    const std::weak_ptr<BarnFindAD> weak = barnFind;
    engine::rx::Subscription subscription =
        barnFind->State.Subscribe([this, id, weak](BarnFindType state) { OnState(id, weak, state); });
    // Looked up again because Subscribe may already have run OnState. For an offer that arrives
    // Declined, OnState erases the placeholder, nothing is found here, and the new subscription is
    // disposed instead of stored.
    const auto entry = _subBarnFinds.find(id);
    if (entry == _subBarnFinds.end()) {
        subscription.Dispose();
        return;
    }
    entry->second = std::move(subscription);
}

// The id travels beside the weak pointer so the map entry can be removed even when the offer
// itself is gone. With offer A on show, an expiring B leaves the panel alone but still loses its
// entry.
void BarnFindUI::OnState(std::int64_t id, const std::weak_ptr<BarnFindAD>& weak, BarnFindType state) {
    const std::shared_ptr<BarnFindAD> barnFind = weak.lock();
    if (state == BarnFindType::Available) {
        BarnFindAvailable(barnFind);
        return;
    }
    // Another offer on show stays on show.
    if (_availableBarnFind == nullptr || _availableBarnFind == barnFind) {
        BarnFindUnAvailable();
    }
    if (IsClosed(state)) {
        const auto entry = _subBarnFinds.find(id);
        if (entry != _subBarnFinds.end()) {
            // Ended after this delivery; the map entry goes at once.
            engine::rx::Subscription ending = std::move(entry->second);
            _subBarnFinds.erase(entry);
            // During the first delivery this is only the empty placeholder, and WatchBarnFind
            // disposes the real subscription once Subscribe returns.
            ending.Dispose();
        }
    }
}

void BarnFindUI::BarnFindAvailable(const std::shared_ptr<BarnFindAD>& barnFind) {
    // The latest offer to become Available takes over the display from an earlier one.
    _availableBarnFind = barnFind;
    if (NewOfferTab != nullptr) {
        NewOfferTab->SetInteractable(true);
        NewOfferTab->SetIsOn(true);
    }
    if (UpgradesTab != nullptr) {
        UpgradesTab->SetIsOn(false);
    }
    // Mixing the member with nullptr makes the conditional produce a new value, whose life this
    // reference extends to the end of the method. Without a vehicle the texts keep their former
    // content.
    const auto& vehicle = barnFind != nullptr ? barnFind->JunkVehicle : nullptr;
    if (vehicle != nullptr) {
        if (VehicleNameText != nullptr) {
            VehicleNameText->SetText(engine::text::Format("{0} {1}", vehicle->Year, vehicle->DisplayName));
        }
        if (PriceText != nullptr) {
            PriceText->SetText(engine::text::Format("Vehicle Parts Value: {0:C0}", vehicle->PartsValue.Value()));
        }
    }
    SetHeadsUpButtonActive(true);
}

void BarnFindUI::BarnFindUnAvailable() {
    _availableBarnFind.reset();
    // The upgrades tab first: a tab group keeps one tab on.
    if (UpgradesTab != nullptr) {
        UpgradesTab->SetIsOn(true);
    }
    if (NewOfferTab != nullptr) {
        NewOfferTab->SetIsOn(false);
        NewOfferTab->SetInteractable(false);
    }
    SetHeadsUpButtonActive(false);
}

void BarnFindUI::SetHeadsUpButtonActive(bool active) {
    if (_uiState == nullptr) {
        return;
    }
    // Find gives a pointer to the stored pointer, so a missing entry and a null entry are separate
    // cases and both are tested.
    if (TargetItemUI* const* button = _uiState->TargetItems.Find(GameUserInterfaceType::BarnFind);
        button != nullptr && *button != nullptr) {
        (*button)->Object().SetActive(active);
    }
}

std::shared_ptr<BarnFindAD> BarnFindUI::UpdateAvailableBarnFindState(BarnFindType state) {
    using Command = BarnFind::Commands::UpdateBarnFindCommand;
    // Needs an offer on show, which both callers check first.
    return _mediator->Send(Command(_availableBarnFind->Id, state));
}

void BarnFindUI::AcceptBarnFind() {
    if (_availableBarnFind == nullptr) {
        return;
    }
    // Read before the send: an accepted vehicle leaves the offer for its yard spot.
    const auto& vehicle = _availableBarnFind->JunkVehicle;
    // Kept as a plain flag because vehicle refers into the offer. The send can empty that member,
    // so only this flag and the copied position are used afterwards.
    const bool hadVehicle = vehicle != nullptr;
    const glm::vec3 position = hadVehicle && vehicle->BehaviorTransform != nullptr
                                   ? vehicle->BehaviorTransform->Position()
                                   : glm::vec3(0.0f);

    // A state change made during the send can run OnState and clear _availableBarnFind, so the
    // code below relies on the reply alone.
    const std::shared_ptr<BarnFindAD> reply = UpdateAvailableBarnFindState(BarnFindType::Accepted);
    if (reply != nullptr && reply->State.Value() == BarnFindType::Accepted) {
        if (CloseButton != nullptr) {
            // Runs the close button's own listeners, so the panel closes the same way as on a tap.
            CloseButton->OnClick.Invoke();
        }
        _soundPool->Spawn(GameSoundType::VehicleDropOff, position)
            .Set3D(DropOffSpatialBlend)
            .SetVolume(1.0f)
            .Play();
        return;
    }
    // Not towed in: the panel stays as it is and the rule's log says why. An acceptance the yard
    // could not take has declined the offer.
    _soundPool->Spawn(GameSoundType::ButtonTap).Play();
    // The toast needs a declined offer that did have a vehicle. A refused move, with its null
    // reply, gives only the tap sound.
    if (reply != nullptr && hadVehicle && reply->State.Value() == BarnFindType::Declined) {
        _mediator->Send(Player::Commands::ToastMessageCommand(YardFullToast));
    }
}

void BarnFindUI::RejectBarnFind() {
    if (_availableBarnFind == nullptr) {
        return;
    }
    // The reply is not needed: once the offer's state changes, OnState returns the panel to its
    // idle form.
    UpdateAvailableBarnFindState(BarnFindType::Declined);
    _soundPool->Spawn(GameSoundType::ButtonTap).Play();
}

} // namespace App

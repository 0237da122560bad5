/*
 * Shows one vehicle part in a pooled row and keeps the row in step with it. Init makes the storage
 * subscription and the click listener, which outlast any single part; Spawn binds a vehicle and
 * part with their own subscriptions, and Despawn drops those. Changes to storage room and to the
 * taken flags both end in UpdateVehiclePartUI, which works from cached values. A click asks the
 * vehicle for the reservation and leaves the row's look to the flags.
 */
#include "game/screens/vehicle/JunkVehiclePartUI.h"

#include "game/model/vehicles/JunkVehicle.h"
#include "game/model/vehicles/VehiclePart.h"
#include "game/rules/partsshop/PartsShopState.h"
#include "game/screens/widgets/PartConditionUI.h"

#include "engine/core/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <glm/vec3.hpp>
#include <utility>

namespace App {

void JunkVehiclePartUI::Init(PartsShop::PartsShopState& partsShopState, GameSoundBehavior::Pool& soundPool) {
    _soundPool = &soundPool;
    // Kept apart from _disposable, so clearing that in Spawn or Despawn leaves this one running.
    // It can therefore fire while the row has no part, which is fine because UpdateVehiclePartUI
    // reads cached flags and never Part.
    _canPickSubscription = partsShopState.CanAddStorageItem.Subscribe([this](bool canPick) {
        _canPickParts = canPick;
        UpdateVehiclePartUI();
    });
    if (Button != nullptr) {
        Button->OnClick.AddListener([this] { Reserve(); });
    }
}

void JunkVehiclePartUI::Spawn(std::shared_ptr<AppData::Entities::JunkVehicle> vehicle,
                              std::shared_ptr<AppData::Entities::VehiclePart> part) {
    // A row spawned again without a Despawn would otherwise go on listening to its former part.
    _disposable.Clear();
    JunkVehicle = std::move(vehicle);
    Part = std::move(part);
    if (PartNameText != nullptr) {
        PartNameText->SetText(Part->DisplayName);
    }
    if (Condition != nullptr) {
        Condition->SetCondition(Part->Condition);
    }
    if (PriceText != nullptr) {
        PriceText->SetText(engine::text::Format("{0:C0}", Part->Value));
    }
    if (Icon != nullptr) {
        Icon->SetSprite(Part->Icon);
    }
    _disposable.Add(Part->PickingProgress.Subscribe([this](float progress) {
        if (ProgressBar != nullptr) {
            ProgressBar->SetValueWithoutNotify(progress);
        }
    }));
    for (auto* flag : {&Part->TakenByCustomer, &Part->TakenByPlayer, &Part->TakenByManager}) {
        // The value passed in is ignored and the three flags are read again, because the row stays
        // reserved while any of them is set.
        _disposable.Add(flag->Subscribe([this](bool) {
            ReadTakenFlags();
            UpdateVehiclePartUI();
        }));
    }
    // The cached flags may still be those of the row's previous part, since Despawn does not reset
    // them, so they are read before the first refresh.
    ReadTakenFlags();
    UpdateVehiclePartUI();
    Object().SetActive(true);
}

void JunkVehiclePartUI::ReadTakenFlags() {
    if (Part == nullptr) {
        return;
    }
    _takenByCustomer = Part->TakenByCustomer.Value();
    _takenByPlayer = Part->TakenByPlayer.Value();
    _takenByManager = Part->TakenByManager.Value();
    _isReserved = _takenByCustomer || _takenByPlayer || _takenByManager;
}

void JunkVehiclePartUI::UpdateVehiclePartUI() {
    if (ProgressBarLabel != nullptr) {
        std::string_view label;
        // With several flags set the customer's label wins, then the player's; with none the label
        // is emptied.
        if (_takenByCustomer) {
            label = CustomerRemoving;
        } else if (_takenByPlayer) {
            label = PlayerRemoving;
        } else if (_takenByManager) {
            label = ManagerRemoving;
        }
        if (ProgressBarLabel->GetText() != label) {
            ProgressBarLabel->SetText(std::string(label));
        }
    }
    if (ProgressBar != nullptr) {
        ProgressBar->Object().SetActive(_isReserved);
    }
    if (PriceText != nullptr) {
        PriceText->Object().SetActive(!_isReserved);
    }
    if (Button != nullptr) {
        Button->SetInteractable(!_isReserved && _canPickParts);
    }
}

void JunkVehiclePartUI::Despawn() {
    // Unsubscribe while this row's reference still keeps the part and its observables alive.
    _disposable.Clear();
    JunkVehicle.reset();
    Part.reset();
    Object().SetActive(false);
}

void JunkVehiclePartUI::Reserve() {
    if (JunkVehicle == nullptr || Part == nullptr) {
        return;
    }
    // A refusal (somebody took the part meanwhile) is the vehicle's to log; the row stays as it is.
    // 2D: a positional tap at the world's origin would be faint or silent wherever the camera is.
    if (JunkVehicle->PlayerReservePart(Part->Name) != nullptr) {
        _soundPool->Spawn(GameSoundType::ButtonTap).Play();
    }
}

} // namespace App

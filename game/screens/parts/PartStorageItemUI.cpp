/*
 * Fills a pooled row from a stored part and turns a drop on the trash can into a scrap command
 * sent through the mediator. Spawn takes the part and the drop target from the storage view,
 * DroppedOnTarget calls Scrap, and Despawn lets go of the part so the row can be reused.
 */
#include "game/screens/parts/PartStorageItemUI.h"

#include "game/model/vehicles/VehiclePart.h"
#include "game/rules/partsshop/ScrapPartHandler.h"
#include "game/screens/parts/PartsStorageUI.h"
#include "game/screens/widgets/PartConditionUI.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/mediator/Mediator.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <glm/vec3.hpp>
#include <utility>

namespace App {

void PartStorageItemUI::Init(engine::mediator::Mediator& mediator, GameSoundBehavior::Pool& soundPool) {
    _mediator = &mediator;
    _soundPool = &soundPool;
}

void PartStorageItemUI::Spawn(std::shared_ptr<AppData::Entities::VehiclePart> part, PartsStorageUI& view) {
    _part = std::move(part);
    // Target and parent are set again on each spawn, since the pool passes the view along with the
    // part and a reused row may come from another one.
    DropTarget(view.TrashCan);
    ParentContainer = view.StorageContainer != nullptr ? &view.StorageContainer->Object() : nullptr;
    if (_part != nullptr) {
        if (PartName != nullptr) {
            PartName->SetText(_part->DisplayName);
        }
        if (Condition != nullptr) {
            Condition->SetCondition(_part->Condition);
        }
        if (Price != nullptr) {
            Price->SetText(engine::text::Format("{0:C0}", _part->Value));
        }
        if (Icon != nullptr) {
            Icon->SetSprite(_part->Icon);
        }
    }
    CanDrag = true;
    // A reused row starts at full scale, whatever scale it was left with.
    GetTransform().SetLocalScale(glm::vec3(1.0f));
    Object().SetActive(true);
}

void PartStorageItemUI::Despawn() {
    // The drag ends first, while the row still has its part and is active.
    CancelDrag();
    _part.reset();
    Object().SetActive(false);
}

void PartStorageItemUI::DroppedOnTarget() {
    Scrap();
}

// False covers three cases: no part, no mediator, or a refused command; the sound is reached only
// after an accepted one.
bool PartStorageItemUI::Scrap() {
    if (_part == nullptr || _mediator == nullptr) {
        return false;
    }
    // An accepted scrap gives this row back (and clears its part) before the reply arrives.
    const auto part = _part;
    if (!_mediator->Send(PartsShop::Commands::ScrapPartHandler::ScrapPartCommand(part))) {
        // Refused (the part was sold meanwhile): the row is already home; the rule's warning says why.
        return false;
    }
    _soundPool->Spawn(GameSoundType::Discard).Play();
    return true;
}

std::int64_t PartStorageItemUI::Id() const {
    return _part != nullptr ? _part->Id : 0;
}

} // namespace App

/*
 * Settles which transform to follow before listing the entity, so a new entry already has one.
 */
#include "game/rules/tutorial/TutorialFocusEntity.h"

#include "game/rules/tutorial/TutorialState.h"

namespace App {

void TutorialFocusEntity::Init(Tutorial::TutorialState& tutorialState) {
    if (Transform == nullptr) {
        Transform = &GetTransform();
    }
    tutorialState.FocusEntities.Add(this);
}

} // namespace App

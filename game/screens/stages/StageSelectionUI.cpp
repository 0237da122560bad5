/*
 * Fills the panel when it is made: Init sets the title and takes one card from the pool for each
 * non-null stage, and Spawn later only turns the panel's object on.
 */
#include "game/screens/stages/StageSelectionUI.h"

#include "game/model/assets/ProjectSettings.h"
#include "game/model/assets/StageSO.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/text/Localization.h"
#include "engine/ui/Text.h"

namespace App {

void StageSelectionUI::Init(ProjectSettings& config, StageItemComponent::Pool& stageItemPool,
                            engine::text::Localization& localization) {
    if (Title != nullptr) {
        const std::string& globe = localization.Get(TitleKey);
        Title->SetText(globe + " Stage Selection " + globe);
    }
    for (const auto& stage : config.Stages) {
        // An empty slot gets no card, so an index into Cards() can differ from the index in
        // config.Stages.
        if (stage == nullptr) {
            continue;
        }
        StageItemComponent& card = stageItemPool.Spawn(*stage);
        if (StageItemContainer != nullptr) {
            card.Object().GetTransform().SetParent(&StageItemContainer->Object().GetTransform(), false);
            // Going last each time makes the child order follow the stage list.
            card.Object().GetTransform().SetAsLastSibling();
        }
        _cards.push_back(&card);
    }
}

void StageSelectionUI::Spawn() {
    Object().SetActive(true);
}

} // namespace App

/*
 * Parents each dropped scrap cube to the pile's transform, so it follows the pile.
 */
#include "game/model/layout/ScrapDumpPileComponent.h"

#include "engine/core/SceneObjectUtility.h"
#include "engine/core/Transform.h"

namespace App {

void ScrapDumpPileComponent::DropScrapInPile(engine::core::Transform& scrap) {
    engine::core::AttachLastChildAtOrigin(scrap, GetTransform());
}

} // namespace App

#pragma once

#include "game/frame/ManageUI.h"
#include "game/screens/stages/StageItemComponent.h"

#include "engine/di/Inject.h"
#include "engine/di/MemoryPool.h"

#include <vector>

namespace engine::core {
class RectTransform;
}
namespace engine::text {
class Localization;
}
namespace engine::ui {
class Text;
}

namespace App {

struct ProjectSettings;

// The stage selection panel: a card for every stage of the game, in the project's order, made once
// when the panel is made and kept for as long as the UI scene stands.
class StageSelectionUI final : public ManageUI {
public:
    class Pool : public engine::di::MemoryPool<StageSelectionUI> {
    public:
        using engine::di::MemoryPool<StageSelectionUI>::MemoryPool;
    };

    static constexpr const char* TitleKey = "<Sprite.Globe>";

    engine::ui::Text* Title = nullptr;
    engine::core::RectTransform* StageItemContainer = nullptr;

    using InitInject = engine::di::Inject<ProjectSettings&, StageItemComponent::Pool&, engine::text::Localization&>;
    void Init(ProjectSettings& config, StageItemComponent::Pool& stageItemPool, engine::text::Localization& localization);

    // Taken from its pool the panel is on screen, until the UI start-up hides it.
    void Spawn();
    void Despawn() {}

    // In the order of the project's stages.
    const std::vector<StageItemComponent*>& Cards() const { return _cards; }

private:
    std::vector<StageItemComponent*> _cards;
};

} // namespace App

#pragma once

#include "game/guided/missions/UIRewardClaimedPanel.h"
#include "game/guided/missions/UI_MissionGoal_Item.h"
#include "game/model/progress/Reward.h"
#include "game/world/audio/GameSoundBehavior.h"

#include "engine/core/Component.h"
#include "engine/di/Inject.h"
#include "engine/di/MemoryPool.h"
#include "engine/rx/CompositeDisposable.h"

#include <memory>
#include <string>
#include <vector>

namespace AppData::Entities {
class Mission;
} // namespace AppData::Entities
namespace engine::core {
class RectTransform;
class SceneObject;
} // namespace engine::core
namespace engine::mediator {
class Mediator;
}
namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace App {

class IMissionsLayout;

// One mission in the missions panel: its number and name, its reward, a row per goal and, once every
// goal is met, the Collect button. The row completes its mission (once per spawn) when the last goal
// is met; Collect asks for the doubled reward, and only an accepted collection pays, shows the popup
// with the amount paid and plays its sound.
class UI_Mission_Item final : public engine::core::Component {
public:
    class Pool : public engine::di::MemoryPool<UI_Mission_Item, std::shared_ptr<AppData::Entities::Mission>> {
    public:
        using engine::di::MemoryPool<UI_Mission_Item, std::shared_ptr<AppData::Entities::Mission>>::MemoryPool;
    };

    static constexpr float CollectMultiplier = 2.0f;
    static constexpr std::string_view GemIcon = "Reward-Gems";

    engine::ui::Text* Name = nullptr;
    engine::ui::Text* Reward = nullptr;
    engine::core::SceneObject* CollectButtonContainer = nullptr;
    engine::ui::Button* CollectButton = nullptr;
    engine::core::RectTransform* GoalList = nullptr;

    std::shared_ptr<AppData::Entities::Mission> Mission;

    // The layout is the panel's; the popup pool and the reward factory are optional (a test's bare
    // scene has neither), and without them a collection shows no popup.
    using InitInject = engine::di::Inject<engine::mediator::Mediator&, GameSoundBehavior::Pool&,
                                          UI_MissionGoal_Item::Pool&, IMissionsLayout*, UIRewardClaimedPanel::Pool*,
                                          AppData::Entities::Reward::Factory*>;
    void Init(engine::mediator::Mediator& mediator, GameSoundBehavior::Pool& sounds, UI_MissionGoal_Item::Pool& goalPool,
              IMissionsLayout* layout, UIRewardClaimedPanel::Pool* popups, AppData::Entities::Reward::Factory* rewards);

    void Spawn(std::shared_ptr<AppData::Entities::Mission> mission);
    void Despawn();
    // True when the collection was accepted.
    bool Collect(float multiplier);
    void SetupCollectButtons();

    const std::vector<UI_MissionGoal_Item*>& GoalItems() const { return _goalItems; }
    // The gems a Collect pays now: the reward times the Collect multiplier.
    int RewardOnCollect() const;

private:
    void CheckGoals();
    void RebuildLayout();
    void ShowPaid(int gems);

    std::vector<UI_MissionGoal_Item*> _goalItems;
    engine::mediator::Mediator* _mediator = nullptr;
    GameSoundBehavior::Pool* _soundPool = nullptr;
    UI_MissionGoal_Item::Pool* _goalPool = nullptr;
    IMissionsLayout* _layout = nullptr;
    UIRewardClaimedPanel::Pool* _popups = nullptr;
    AppData::Entities::Reward::Factory* _rewards = nullptr;
    float _defaultMultiplier = 1.0f;
    engine::rx::CompositeDisposable _disposables;
};

} // namespace App

/*
 * Runs one mission row from spawn to despawn. Spawn fills the texts, takes a child row per goal
 * from the pool and watches the goals' completed flags; when every goal is met, CheckGoals sends
 * the completion command. A tap on Collect sends the collection command, and only an accepted one
 * leads to the sound and the popup. Spawn and Despawn bracket each use of a pooled row and both
 * empty the same subscription list, while the button listener added in Init stays. Init has to run
 * first, because Spawn uses the goal pool it stores.
 */
#include "game/guided/missions/UI_Mission_Item.h"

#include "game/guided/missions/IMissionsLayout.h"
#include "game/model/assets/RewardItemSO.h"
#include "game/model/progress/Goal.h"
#include "game/model/progress/Mission.h"
#include "game/rules/missions/CollectMissionRewardHandler.h"
#include "game/rules/missions/CompleteMissionHandler.h"
#include "game/shared/Consts.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/mediator/Mediator.h"
#include "engine/text/Format.h"
#include "engine/text/Rounding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace App {


void UI_Mission_Item::Init(engine::mediator::Mediator& mediator, GameSoundBehavior::Pool& sounds,
                           UI_MissionGoal_Item::Pool& goalPool, IMissionsLayout* layout,
                           UIRewardClaimedPanel::Pool* popups, AppData::Entities::Reward::Factory* rewards) {
    _mediator = &mediator;
    _soundPool = &sounds;
    _goalPool = &goalPool;
    _layout = layout;
    _popups = popups;
    _rewards = rewards;
    if (CollectButton != nullptr) {
        // Listens for the row's whole life; a tap only counts while a mission is shown completed.
        CollectButton->OnClick.AddListener([this] {
            // Only the presence of a mission is tested here. Completion is enforced by
            // SetupCollectButtons, which keeps the button inactive until there is something to
            // collect.
            if (Mission == nullptr) {
                return;
            }
            Mission->RewardVideo = false;
            Collect(_defaultMultiplier);
        });
    }
}

void UI_Mission_Item::Spawn(std::shared_ptr<AppData::Entities::Mission> mission) {
    // Subscriptions of an earlier use go first, so a change in the old mission cannot act on the
    // new one. This happens even when the new mission is null, in which case the row is just shown
    // as it is.
    _disposables.Clear();
    Mission = std::move(mission);
    if (Mission == nullptr) {
        Object().SetActive(true);
        return;
    }
    if (Name != nullptr) {
        Name->SetText(engine::text::Format("#{0} {1}", Mission->MissionNumber, Mission->DisplayName));
    }
    for (const auto& goal : Mission->Goals()) {
        UI_MissionGoal_Item& row = _goalPool->Spawn(goal.get());
        _goalItems.push_back(&row);
        if (GoalList != nullptr) {
            row.Object().GetTransform().SetParent(&GoalList->Object().GetTransform(), false);
            // Each new row goes to the end of the list, so rows appear in the order of the
            // mission's goals.
            row.Object().GetTransform().SetAsLastSibling();
        }
    }
    SetupCollectButtons();
    _disposables.Add(Mission->Completed.Subscribe([this](const bool&) { SetupCollectButtons(); }));
    if (!Mission->Completed.Value()) {
        for (const auto& goal : Mission->Goals()) {
            _disposables.Add(goal->Completed.Subscribe([this](const bool&) { CheckGoals(); }));
        }
        // A goal may already be met before its watch is added, for instance while its row was
        // being spawned, so the goals are checked once by hand.
        CheckGoals();
    }
    Object().SetActive(true);
    RebuildLayout();
}

void UI_Mission_Item::CheckGoals() {
    if (Mission == nullptr || Mission->Completed.Value()) {
        return;
    }
    for (const auto& goal : Mission->Goals()) {
        if (!goal->Completed.Value()) {
            return;
        }
    }
    // Once per spawn: the watches end here, whatever the reply.
    const std::shared_ptr<AppData::Entities::Mission> mission = Mission;
    // This also drops the watch on the mission's own completed flag, which is why the buttons are
    // set up again by hand after the command.
    _disposables.Clear();
    _mediator->Send(Missions::Commands::CompleteMissionCommand(mission));
    SetupCollectButtons();
    RebuildLayout();
}

int UI_Mission_Item::RewardOnCollect() const {
    // The product is taken in double and rounded to a whole number: a reward of 15 gives 15 * 2.0
    // = 30. Without a mission the result is 0.
    return Mission != nullptr ? engine::text::RoundToEven(static_cast<double>(Mission->Reward) * CollectMultiplier) : 0;
}

void UI_Mission_Item::SetupCollectButtons() {
    if (Mission == nullptr) {
        return;
    }
    // The button's listener passes this member to Collect, so the amount in the reward text and
    // the multiplier sent with a tap come from the same constant.
    _defaultMultiplier = CollectMultiplier;
    // A mission that is still open, or whose reward has been taken, hides the button and its
    // container; only completed and uncollected shows them.
    const bool collectable = Mission->Completed.Value() && !Mission->RewardCollected.Value();
    if (CollectButton != nullptr) {
        CollectButton->Object().SetActive(collectable);
    }
    if (CollectButtonContainer != nullptr) {
        CollectButtonContainer->SetActive(collectable);
    }
    // What Collect pays, not the configured reward it doubles.
    if (Reward != nullptr) {
        Reward->SetText(std::string(Consts::TextSprites::GEM) + std::to_string(RewardOnCollect()));
    }
}

bool UI_Mission_Item::Collect(float multiplier) {
    if (Mission == nullptr) {
        return false;
    }
    // Held here: an accepted collection takes the mission off the list, which gives this row back.
    const std::shared_ptr<AppData::Entities::Mission> mission = Mission;
    // From here on the row may already be despawned and its Mission member empty, so the code
    // below reads the local copy. A refused command leaves the row as it was, with no sound or
    // popup.
    if (!_mediator->Send(Missions::Commands::CollectMissionRewardCommand(mission, multiplier))) {
        return false;
    }
    _soundPool->Spawn(GameSoundType::DiamondReceived).SetDelay(0.25f).Play();
    if (CollectButtonContainer != nullptr) {
        CollectButtonContainer->SetActive(false);
    }
    ShowPaid(mission->Reward);
    RebuildLayout();
    return true;
}

void UI_Mission_Item::ShowPaid(int gems) {
    // Both parts are needed: the factory turns the item built below into a reward, and the pool
    // supplies the popup that takes it.
    if (_popups == nullptr || _rewards == nullptr) {
        return;
    }
    auto paid = std::make_shared<AppData::RewardItemSO>();
    paid->Name = "MissionReward";
    paid->ObjectName = "MissionReward";
    paid->RewardType = AppData::RewardType::Gem;
    paid->Quantity = gems;
    // The gem counter is no heads-up target: the popup shows the gems without flying them.
    paid->TargetItemType = GameUserInterfaceType::None;
    paid->Icon = std::string(GemIcon);
    _popups->Spawn(std::shared_ptr<AppData::Entities::Reward>(_rewards->Create(paid)));
}

void UI_Mission_Item::RebuildLayout() {
    if (_layout != nullptr) {
        _layout->RebuildLayout();
    }
}

void UI_Mission_Item::Despawn() {
    _disposables.Clear();
    // The list is moved to a local first, so the member is already empty while the goal rows are
    // handed back.
    const std::vector<UI_MissionGoal_Item*> goals = std::move(_goalItems);
    _goalItems.clear();
    for (UI_MissionGoal_Item* goal : goals) {
        _goalPool->Despawn(*goal);
    }
    // Released after the goal rows, since they were spawned with plain pointers to goals that this
    // mission lists.
    Mission.reset();
    Object().SetActive(false);
}

} // namespace App

#include "game/screens/stages/StageItemComponent.h"

#include "game/model/assets/StageSO.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/records/SaveState.h"
#include "game/rules/StageState.h"
#include "game/rules/stages/StageUnlock.h"
#include "game/save/SaveSystem.h"
#include "game/save/StageSwitch.h"
#include "game/shared/Consts.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace App {

void StageItemComponent::Init(StageState& stageState, Upgrades::UpgradeState& upgradeState, Save::SaveState& saveState,
                              Save::SaveSystem& saveSystem, StageSwitch& stageSwitch,
                              engine::text::Localization& localization, Quillaret::Common::IFeatureLogger& logger) {
    _stageState = &stageState;
    _upgradeState = &upgradeState;
    _saveState = &saveState;
    _saveSystem = &saveSystem;
    _stageSwitch = &stageSwitch;
    _localization = &localization;
    _logger = &logger;
    CurrentStageName = stageState.CurrentStage.Name;
    if (PlayStageButton != nullptr) {
        PlayStageButton->SetInteractable(false);
        PlayStageButton->OnClick.AddListener([this] { Play(); });
    }
}

void StageItemComponent::Spawn(const AppData::StageSO& stage) {
    _subscriptions.Clear();
    _stage = &stage;
    _shown = Shown::Nothing;
    Object().SetActive(true);
    if (StageIcon != nullptr) {
        StageIcon->SetSprite(stage.Icon);
    }
    const std::string key = "Stage." + stage.Name;
    if (StageName != nullptr) {
        StageName->SetText(_localization->Get(key + ".Name"));
    }
    if (StageDescription != nullptr) {
        StageDescription->SetText(_localization->Get(key + ".Description"));
    }
    if (stage.Placeholder || stage.Name == CurrentStageName) {
        if (PlayStageButton != nullptr) {
            PlayStageButton->SetInteractable(false);
        }
        SetLabel(stage.Placeholder ? ComingSoonLabel : PlayingLabel);
        return;
    }
    _money = _stageState->Money.Value();
    _stars = _upgradeState->StageStarsRx.Value();
    // Only a save made in a stage adds it to the list, so reading it once is enough.
    _unlocked = Stages::IsUnlocked(*_saveState, stage.Name);
    _subscriptions.Add(_stageState->Money.Subscribe([this](const float& money) {
        _money = money;
        UpdatePlayButton(_stage->Cost, _stage->RequiredStars, _money, _stars, _unlocked);
    }));
    _subscriptions.Add(_upgradeState->StageStarsRx.Subscribe([this](const std::int32_t& stars) {
        _stars = stars;
        UpdatePlayButton(_stage->Cost, _stage->RequiredStars, _money, _stars, _unlocked);
    }));
}

void StageItemComponent::Despawn() {
    // Cards live as long as the screen; should one be given back, it stops following the stage.
    _subscriptions.Clear();
    _stage = nullptr;
}

void StageItemComponent::OnDestroy() {
    _subscriptions.Dispose();
}

void StageItemComponent::UpdatePlayButton(float stageCost, std::int32_t stageStars, float currentMoney,
                                          std::int32_t currentStars, bool unlocked) {
    if (Stages::MeetsRequirements(stageCost, stageStars, currentMoney, currentStars, unlocked)) {
        if (PlayStageButton != nullptr) {
            PlayStageButton->SetInteractable(true);
        }
        if (_shown != Shown::Play) {
            _shown = Shown::Play;
            SetLabel(PlayLabel);
        }
        return;
    }
    if (PlayStageButton != nullptr) {
        PlayStageButton->SetInteractable(false);
    }
    const bool moneyShort = !(currentMoney >= stageCost);
    const bool starsShort = currentStars < stageStars;
    // The text depends on the requirements and on which of them are missing, not on how much money
    // there is.
    if (_shown == Shown::Missing && moneyShort == _moneyShort && starsShort == _starsShort &&
        stageCost == _shownCost && stageStars == _shownStars) {
        return;
    }
    _shown = Shown::Missing;
    _moneyShort = moneyShort;
    _starsShort = starsShort;
    _shownCost = stageCost;
    _shownStars = stageStars;
    std::string missing;
    if (moneyShort) {
        missing += engine::text::Format("{0} {1:N0} required {2}", Consts::TextSprites::MONEY, stageCost, "\n");
    }
    if (starsShort) {
        for (std::int32_t star = 0; star < stageStars; ++star) {
            missing += Consts::TextSprites::STAR;
        }
        missing += " required ";
    }
    SetLabel(missing);
}

void StageItemComponent::SetLabel(std::string_view text) {
    if (PlayStageLabel != nullptr) {
        PlayStageLabel->SetText(std::string(text));
    }
}

void StageItemComponent::Play() {
    // A second tap while a switch is under way, from this card or another, does nothing: the game
    // saves and loads once.
    if (_stage == nullptr || _stageSwitch->IsSwitching()) {
        return;
    }
    if (!Stages::CanPlay(*_stage, *_stageState, *_upgradeState, *_saveState, *_logger)) {
        return;
    }
    PlayStageButton->SetInteractable(false);
    // The switch saves, tells the scenes they are about to go and loads the new stage on the game's
    // own scheduler; this card is unloaded on the way and is not needed again.
    _stageSwitch->SwitchTo(*_saveSystem, *_stage);
}

} // namespace App

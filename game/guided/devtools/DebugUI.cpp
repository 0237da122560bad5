/*
 * Runs the developer overlay: button presses become changes of game state, and a label shows frame
 * rate, quality and tween counts. Init must come first, since it stores the services the button
 * handlers use and connects the buttons. Vehicle, part and toast actions go out as mediator
 * commands, while money, gems and the save file are changed directly on their state objects.
 * Update polls the quality and tween managers and rewrites the label only when a value differs
 * from the one shown last.
 */
#include "game/guided/devtools/DebugUI.h"

#include "game/frame/time/GameQualityManager.h"
#include "game/frame/time/GameTimeManager.h"
#include "game/model/layout/YardSpotComponent.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/records/SaveState.h"
#include "game/rules/StageState.h"
#include "game/rules/junkyard/DropVehicleInYardHandler.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/partsshop/TakePartByPlayerCompletedHandler.h"
#include "game/rules/player/ToastMessageHandler.h"
#include "game/rules/rewards/RewardsState.h"

#include "engine/mediator/Mediator.h"
#include "engine/text/Format.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <array>

namespace App {

void DebugUI::Init(engine::mediator::Mediator& mediator, Junkyard::JunkyardState& junkyardState,
                   StageState& stageState, Save::SaveState& saveState, Rewards::RewardsState& rewardsState,
                   JunkVehicleBehavior::Pool& junkVehiclePool, BarnFindFactory& barnFindFactory,
                   GameQualityManager& gameQualityManager, GameTimeManager& gameTimeManager,
                   engine::tween::TweenManager& tweens) {
    _mediator = &mediator;
    _junkyardState = &junkyardState;
    _stageState = &stageState;
    _saveState = &saveState;
    _rewardsState = &rewardsState;
    _junkVehiclePool = &junkVehiclePool;
    _barnFindFactory = &barnFindFactory;
    _gameQualityManager = &gameQualityManager;
    _gameTimeManager = &gameTimeManager;
    _tweens = &tweens;
    // The readout follows every frame while the overlay is open.
    SetWantsUpdate(true);
    // The label pointers are copied here, so they must be set before Init; one assigned later is
    // not seen by OnLayerUpdated. A null label may stay in the map, because OnLayerUpdated checks
    // for it.
    musicTextDictionary = {{"layer1", Track1Text},
                           {"layer2", Track2Text},
                           {"layer3", Track3Text},
                           {"pause", PauseText},
                           {"tutorial", TutorialText}};

    // Usable only while a yard spot is free; the count's changes keep it so.
    UpdateAddVehicleButton(junkyardState.YardAvailableSpots.Count());
    _spotsSubscription = junkyardState.YardAvailableSpots.ObserveCountChanged().Subscribe(
        [this](int freeSpots) { UpdateAddVehicleButton(freeSpots); });

    // A button that was not assigned is skipped, so an overlay may leave out some of the actions.
    const auto wire = [](engine::ui::Button* button, auto action) {
        if (button != nullptr) {
            button->OnClick.AddListener(std::move(action));
        }
    };
    wire(AddJunkVehicleButton, [this] { AddJunkVehicle(); });
    wire(DeletePartsButton, [this] { DeleteParts(); });
    wire(AddMoneyButton, [this] { AddMoney(); });
    wire(AddGemsButton, [this] { AddGems(); });
    wire(AddDayButton, [this] { _gameTimeManager->DebugUnlockNextReward(); });
    wire(OfflineButton, [this] { _gameTimeManager->DebugOfflineReward(); });
    wire(DeleteSaveButton, [this] { DeleteSave(); });
    wire(TestNotificationButton, [this] { Toast("test"); });
}

void DebugUI::UpdateAddVehicleButton(int freeSpots) {
    if (AddJunkVehicleButton != nullptr) {
        AddJunkVehicleButton->SetInteractable(freeSpots > 0);
    }
}

void DebugUI::OnLayerUpdated(const std::string& layerName, float volume) {
    // A layer without an entry is ignored; find is used so that an unknown name does not add one.
    const auto found = musicTextDictionary.find(layerName);
    if (found != musicTextDictionary.end() && found->second != nullptr) {
        found->second->SetText(engine::text::Format("{0}: {1:P0}", layerName, volume));
    }
}

void DebugUI::AddJunkVehicle() {
    // No free spot, nothing to park: the button is disabled then, and a press that gets through anyway
    // does nothing.
    if (_junkyardState->YardAvailableSpots.Count() == 0) {
        return;
    }
    // The count check above makes index 0 valid. The vehicle is created before the null checks,
    // but nothing is spawned or sent unless both the spot and the vehicle exist.
    YardSpotComponent* spot = _junkyardState->YardAvailableSpots[0];
    std::shared_ptr<AppData::Entities::BarnFindJunkVehicle> vehicle = _barnFindFactory->Create(nullptr);
    if (spot == nullptr || vehicle == nullptr) {
        return;
    }
    _junkVehiclePool->Spawn(vehicle);
    _mediator->Send(Junkyard::Commands::DropVehicleInYardCommand(*spot, vehicle));
    Toast(engine::text::Format("Added {0} {1} worth {2:N0} To Yard", vehicle->Year, vehicle->DisplayName,
                               vehicle->PartsValue.Value()));
}

int DebugUI::DeleteParts() {
    // A shared pointer of its own keeps the vehicle alive while its parts are taken, even if a
    // command's handler drops it from the yard. The lambdas below refer to the vehicle through
    // `stripped` and rely on this.
    std::shared_ptr<AppData::Entities::JunkVehicle> vehicle;
    for (const auto& candidate : _junkyardState->JunkVehiclesInYard.Items()) {
        if (candidate != nullptr && candidate->HasPartsAvailableToPick()) {
            vehicle = candidate;
            break;
        }
    }
    if (vehicle == nullptr) {
        return 0;
    }
    AppData::Entities::JunkVehicle& stripped = *vehicle;
    // The number of parts is read once, before the first is taken, and becomes the upper limit of
    // the loop; whether parts remain is asked again before each one.
    return TakeParts(
        stripped.Parts.Count(), [&stripped] { return stripped.Parts.Count() > 0; },
        [this, &stripped] {
            // The front part is copied out of the list before the command is sent, so it stays
            // valid if handling the command removes its entry. A null reply counts as a refusal
            // and ends the strip.
            std::shared_ptr<AppData::Entities::VehiclePart> part = stripped.Parts.Entries().front().Value;
            return _mediator->Send(PartsShop::Commands::TakePartByPlayerCompletedCommandFields(std::move(part))) !=
                   nullptr;
        });
}

int DebugUI::TakeParts(int parts, const std::function<bool()>& hasParts, const std::function<bool()>& takeFirst) {
    int taken = 0;
    // With five parts and a refusal on the third try the result is 2. If each try succeeds but the
    // list does not shrink, the loop still ends after five.
    for (int i = 0; i < parts && hasParts(); ++i) {
        if (!takeFirst()) {
            break;
        }
        ++taken;
    }
    return taken;
}

void DebugUI::AddMoney() {
    // The amount is spelled out in this text and in DevOverlay's button caption, so a change to
    // AddedMoney has to be made in all three places. The same goes for AddedGems.
    Toast("Added 50000 Money");
    _stageState->Money.Set(_stageState->Money.Value() + AddedMoney);
}

void DebugUI::AddGems() {
    Toast("Added 500 Gems");
    _rewardsState->Gems.Set(_rewardsState->Gems.Value() + AddedGems);
}

void DebugUI::DeleteSave() {
    // The toast names the file's full path and is sent before the delete.
    Toast(_saveState->Settings().FullPath().string());
    _saveState->DeleteSaveFile();
}

void DebugUI::Toast(std::string text) {
    _mediator->Send(Player::Commands::ToastMessageCommand(std::move(text)));
}

void DebugUI::Update(const engine::core::FrameTime&) {
    // A null manager means Init has not run yet; `_tweens` is set in the same call, so this check
    // covers it too.
    if (FPSText == nullptr || _gameQualityManager == nullptr) {
        return;
    }
    const std::int32_t fps = _gameQualityManager->FramesPerSecond.Value();
    const std::string& quality = _gameQualityManager->QualityLevel.Value();
    const std::size_t running = _tweens->ActiveCount();
    const std::size_t allocated = _tweens->PoolSize();
    // The shown counts start at the largest size_t, which no real tween count reaches, so the
    // first pass gets past this test and fills the label.
    if (fps == _shownFps && running == _shownRunning && allocated == _shownAllocated && quality == _shownQuality) {
        return;
    }
    _shownFps = fps;
    _shownQuality = quality;
    _shownRunning = running;
    _shownAllocated = allocated;
    // One string member is cleared and refilled, so its storage can serve again instead of a new
    // string being built at each change.
    _readout.clear();
    engine::text::AppendFormat(_readout, "{0} FPS Quality={1}{2}",
                               std::array<engine::text::FormatArg, 3>{fps, std::string_view(quality), "\n"});
    // The colour tags take effect only on a label with rich text enabled, which DevOverlay turns
    // on for this one.
    engine::text::AppendFormat(_readout, "{0}Running Tweens {1} {2} ",
                               std::array<engine::text::FormatArg, 3>{"<color=#BF382B>", running, "\n"});
    engine::text::AppendFormat(_readout, "{0}Alloc Tweens {1}",
                               std::array<engine::text::FormatArg, 2>{"<color=#3399DB>", allocated});
    FPSText->SetText(_readout);
}

} // namespace App

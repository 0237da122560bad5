#pragma once

#include "game/frame/GameUserInterfaceType.h"

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/di/Inject.h"
#include "engine/di/MemoryPool.h"
#include "engine/rx/Subscription.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

namespace AppData {
struct TutorialSO;
struct TutorialSequenceSO;
} // namespace AppData
namespace AppData::Entities {
class JunkVehicle;
}
namespace App::BarnFind {
class BarnFindState;
}
namespace App::Tutorial {
class TutorialState;
}
namespace engine::async {
class Scheduler;
}
namespace engine::core {
class SceneObject;
}
namespace engine::mediator {
class Mediator;
}
namespace engine::text {
class Localization;
}
namespace engine::tween {
class TweenManager;
}
namespace engine::ui {
class Button;
class CanvasGroup;
class Text;
class Toggle;
} // namespace engine::ui

namespace App {

class CameraControlComponent;
class CameraTutorialRules;
class ManageUI;
class ManagementClickAreaBehavior;
class TargetItemUI;
class TutorialFocusEntity;
class UIState;
enum class TutorialFocusItemType : std::int32_t;

// Thrown inside a step whose target is gone for good; the run then ends the tutorial cleanly.
class TutorialAborted : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The tutorial's overlay and script. While the stage's tutorial runs it dims the screen around the
// one control or world area the current step wants tapped (the mask's hole), points the hand at it,
// shows the presenter's dialog with its tap hint, and awaits the forty steps one after another over
// the live game. The player's own taps do the buying; the overlay only lets the right tap through.
//
// No step can strand the player: a target that cannot be found, or one that stays gone or unusable
// for TargetTimeoutSeconds, ends the tutorial at once with the same end as after the last step (the
// overlay goes, the camera and tap filters are released, the heads-up buttons come back and the
// tutorial is switched off).
class UI_Tutorial_Panel final : public engine::core::Component {
public:
    class Pool : public engine::di::MemoryPool<UI_Tutorial_Panel> {
    public:
        using engine::di::MemoryPool<UI_Tutorial_Panel>::MemoryPool;
    };

    static constexpr int StepCount = 40;
    static constexpr float SlideSeconds = 1.0f;
    static constexpr float FadeSeconds = 0.25f;
    static constexpr float GlideSeconds = 0.5f;
    static constexpr float PulseSeconds = 0.5f;
    static constexpr float PulseScale = 1.25f;
    static constexpr int TapHintPulses = 5;
    static constexpr double PointDelaySeconds = 1.0;
    static constexpr double AfterTapSeconds = 0.25;
    static constexpr float TowTruckProgressThreshold = 0.65f;
    // How long a wait on the world (the tow truck, the forklift) may last before the step goes on.
    static constexpr double WorldWaitSeconds = 120.0;
    // How long the step's target may stay missing, hidden or unusable before the tutorial ends.
    static constexpr double TargetTimeoutSeconds = 120.0;
    // How long the first barn find may take to arrive before the tutorial gives up on it.
    static constexpr double BarnFindWaitSeconds = 300.0;
    // The square left open around a world area the player is to tap, in screen pixels.
    static constexpr float WorldHoleSize = 260.0f;
    static constexpr float HoleMargin = 12.0f;
    // Where the dialog rests, in canvas units: under the heads-up top bar, or this far above the bottom.
    static constexpr float TopBarHeight = 262.0f;
    static constexpr float DialogMargin = 24.0f;
    static constexpr const char* DialogKeyPrefix = "Tutorial.Intro.";
    static constexpr const char* Placeholder = ". . .";

    // Template fields.
    engine::ui::CanvasGroup* BackgroundCanvasGroup = nullptr;
    engine::core::RectTransform* SelectionFrame = nullptr;
    engine::core::RectTransform* Hand = nullptr;
    engine::core::RectTransform* Girl = nullptr;
    engine::core::RectTransform* ChatBubble = nullptr;
    engine::ui::Text* TutorialText = nullptr;
    engine::ui::Text* TapText = nullptr;
    engine::ui::Button* SkipTutorialButton = nullptr;
    // The four dimmed blocks around the hole; each catches the touches that land on it.
    engine::core::RectTransform* MaskTop = nullptr;
    engine::core::RectTransform* MaskBottom = nullptr;
    engine::core::RectTransform* MaskLeft = nullptr;
    engine::core::RectTransform* MaskRight = nullptr;
    // The presenter and her bubble; moved to the bottom of the screen when the target is near the top.
    engine::core::RectTransform* Dialog = nullptr;

    using InitInject =
        engine::di::Inject<engine::mediator::Mediator&, const AppData::TutorialSO*, Tutorial::TutorialState&,
                           CameraTutorialRules&, BarnFind::BarnFindState&, UIState&, CameraControlComponent&,
                           engine::tween::TweenManager&, engine::async::Scheduler&, engine::text::Localization&>;
    void Init(engine::mediator::Mediator& mediator, const AppData::TutorialSO* tutorial,
              Tutorial::TutorialState& tutorialState, CameraTutorialRules& rules,
              BarnFind::BarnFindState& barnFindState, UIState& uiState, CameraControlComponent& camComponent,
              engine::tween::TweenManager& tweens, engine::async::Scheduler& scheduler,
              engine::text::Localization& localization);

    void Spawn();
    void Despawn();

    // The names of the scene elements the tutorial needs and the scene lacks; empty when it may run.
    static std::vector<std::string> MissingTargets(const UIState& uiState, const AppData::TutorialSO* tutorial);

    void EnableTutorial(bool enable);
    void ShowTutorialUI(bool tutorialEnabled);
    engine::async::Task<> StartTutorial();

    // The steps run so far, by number (1 to 40), and whether the run ended early.
    const std::vector<int>& CompletedSteps() const { return _completedSteps; }
    bool Aborted() const { return _aborted; }
    bool Running() const { return _running; }
    // Whether the hand currently points at something, and the screen point it points at.
    bool HandShown() const;
    glm::vec3 HandTarget() const { return _handTarget; }
    bool WaitingForSkip() const { return _waitingForSkip; }
    const AppData::TutorialSequenceSO* Sequence() const { return _sequence; }

    // ---- The step toolkit ----
    void SetDialogText();
    engine::async::Task<> PlayerSkip();
    void ShowTapText(bool show);
    void PulseTapText(int count);
    // Points at a screen position, leaving `hole` (screen pixels) open in the mask.
    void MoveHandPointer(const glm::vec3& position, const engine::core::Rect& hole);
    void MoveHandPointer(const glm::vec3& position);
    void DisableHand();
    static glm::vec3 GetComponentScreenSpacePosition(const engine::core::Component& component);
    static engine::ui::Toggle* GetUITab(const engine::core::Component& ui, std::string_view tabName);
    static engine::ui::Button* GetUIUpgradeItemButton(const engine::core::Component& ui,
                                                      std::string_view upgradeName);
    static engine::ui::Button* GetUIUpgradeButton(const engine::core::Component& ui);
    engine::async::Task<> TapAreaAsync(ManagementClickAreaBehavior& area);
    engine::async::Task<> TapUpgradeItemAsync(ManageUI& manageUI, std::string upgradeName);
    engine::async::Task<> TapBuyUpgradeAsync(ManageUI& manageUI);
    engine::tween::Tween ShowTutorial(bool show);
    void EndSequence(bool stopFollowing);

    // Points at the button and waits for its next click. Ends the tutorial when the button stays
    // gone or unusable too long.
    engine::async::Task<> WaitClick(engine::ui::Button& button, bool point = true);
    // Points at the toggle and waits for its next change of value, with the same guard.
    engine::async::Task<> WaitToggle(engine::ui::Toggle& toggle);
    engine::async::Task<> Delay(double seconds);

protected:
    void OnDestroy() override;

private:
    using StepFn = engine::async::Task<> (UI_Tutorial_Panel::*)();

    // Tested once per frame until it holds or `seconds` have passed; true when it held.
    engine::async::Task<bool> WaitUntil(std::function<bool()> condition, double seconds);
    void SetHole(const engine::core::Rect& hole);
    void CloseHole();
    void PlaceDialog(float targetY);
    float ScreenHeight() const;
    void PopSequence();
    std::string FirstUpgradeName() const;
    void EndTutorial();
    void HideHeadsUp();
    void RestoreHeadsUp();
    TutorialFocusEntity* FirstFocus(TutorialFocusItemType type) const;
    TutorialFocusEntity* FocusOfTowTruckCarrying(const AppData::Entities::JunkVehicle* vehicle) const;
    TutorialFocusEntity* FocusOfForkliftCarrying(const AppData::Entities::JunkVehicle* vehicle) const;
    engine::ui::Button* TargetButton(GameUserInterfaceType type) const;
    void PulseHandGrow();
    void PulseHandShrink();

    // The steps, in play order.
    engine::async::Task<> Tutorial_Intro();
    engine::async::Task<> Tutorial_OldCarDialog();
    engine::async::Task<> Tutorial_BarnFind();
    engine::async::Task<> Tutorial_BarnFindPresentDialog();
    engine::async::Task<> Tutorial_SelectBarnFind();
    engine::async::Task<> Tutorial_AcceptBarnFind();
    engine::async::Task<> Tutorial_DiscussBarnFind();
    engine::async::Task<> Tutorial_DiscussAdvertising();
    engine::async::Task<> Tutorial_SelectNewspaper();
    engine::async::Task<> Tutorial_UpgradeNewspaper();
    engine::async::Task<> Tutorial_WaitForCustomers();
    engine::async::Task<> Tutorial_StartGetMoreCars();
    engine::async::Task<> Tutorial_ServiceAreaSelect();
    engine::async::Task<> Tutorial_ServiceAreaUpgrade();
    engine::async::Task<> Tutorial_TowTruckSelect();
    engine::async::Task<> Tutorial_TowTruckUpgrade();
    engine::async::Task<> Tutorial_ForkliftSelect();
    engine::async::Task<> Tutorial_ForkliftUpgrade();
    engine::async::Task<> Tutorial_Marketplace();
    engine::async::Task<> Tutorial_MarketplaceTabSelect();
    engine::async::Task<> Tutorial_MarketplaceRefresh();
    engine::async::Task<> Tutorial_MarketplaceSlow();
    engine::async::Task<> Tutorial_MarketplaceUpgradeTabSelect();
    engine::async::Task<> Tutorial_MarketplaceComputerSelect();
    engine::async::Task<> Tutorial_MarketplaceComputerUpgrade();
    engine::async::Task<> Tutorial_MarketplaceMonitorSelect();
    engine::async::Task<> Tutorial_MarketplaceMonitorUpgrade();
    engine::async::Task<> Tutorial_MarketplaceTabSelectAgain();
    engine::async::Task<> Tutorial_MarketplaceSelectRefreshAgain();
    engine::async::Task<> Tutorial_MarketplaceSelectStillSlow();
    engine::async::Task<> Tutorial_MarketplaceLoadingCompleted();
    engine::async::Task<> Tutorial_MarketplaceBuy();
    engine::async::Task<> Tutorial_MarketplaceTowTruck();
    engine::async::Task<> Tutorial_MarketplaceTowTruckWait();
    engine::async::Task<> Tutorial_MarketplaceMoveAround();
    engine::async::Task<> Tutorial_MarketplaceTowTruckArrived();
    engine::async::Task<> Tutorial_YardStart();
    engine::async::Task<> Tutorial_YardUpgrade();
    engine::async::Task<> Tutorial_YardCompleted();
    engine::async::Task<> Tutorial_End();

    // A tab step: points at the marketplace panel's tab of that name and waits for its change. A
    // panel without tabs shows both lists at once, so the step then only talks.
    engine::async::Task<> TabStep(std::string_view tabName, bool pauseFirst);
    engine::async::Task<> RefreshStep();

    static const StepFn Steps[StepCount];

    engine::mediator::Mediator* _mediator = nullptr;
    const AppData::TutorialSO* _tutorial = nullptr;
    Tutorial::TutorialState* _tutorialState = nullptr;
    CameraTutorialRules* _rules = nullptr;
    BarnFind::BarnFindState* _barnFindState = nullptr;
    UIState* _uiState = nullptr;
    CameraControlComponent* _camComponent = nullptr;
    engine::tween::TweenManager* _tweens = nullptr;
    engine::async::Scheduler* _scheduler = nullptr;
    engine::text::Localization* _localization = nullptr;

    engine::ui::Button* _barnFindSelectButton = nullptr;
    engine::ui::Button* _barnFindAcceptButton = nullptr;
    engine::ui::Button* _marketplaceButton = nullptr;
    engine::ui::Button* _marketplaceRefreshButton = nullptr;
    ManagementClickAreaBehavior* _serviceAreaClick = nullptr;
    ManagementClickAreaBehavior* _advertisingClick = nullptr;
    ManagementClickAreaBehavior* _yardClick = nullptr;
    ManageUI* _serviceAreaUI = nullptr;
    ManageUI* _advertisingUI = nullptr;
    ManageUI* _marketplaceUI = nullptr;
    ManageUI* _yardUI = nullptr;

    // The sequences still to come, the next one last.
    std::vector<const AppData::TutorialSequenceSO*> _sequenceStack;
    const AppData::TutorialSequenceSO* _sequence = nullptr;
    glm::vec3 _lastHandPosition{0.0f};
    glm::vec3 _handTarget{0.0f};
    float _handAlpha = 0.0f;
    // The vehicle bought in the marketplace step, whose tow truck and forklift the camera follows.
    std::shared_ptr<AppData::Entities::JunkVehicle> _boughtVehicle;
    // The heads-up items the tutorial hid, to bring back exactly those.
    std::vector<TargetItemUI*> _hiddenHeadsUp;
    std::vector<int> _completedSteps;
    bool _waitingForSkip = false;
    bool _aborted = false;
    bool _running = false;
    bool _ended = false;
    // Shared with the script, so a script still waiting when the panel goes knows not to touch it.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    engine::async::CancellationSource _cancel;
    engine::rx::Subscription _tutorialEnabled;
};

} // namespace App

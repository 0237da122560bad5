#pragma once

// A player made of code: it plays a headless game through the UI's event system only (taps and drags
// of a scripted finger), plays the tutorial through, then runs a simple greedy policy and keeps a
// timeline of the stage's figures, one row per simulated minute.
//
// The policy, every couple of simulated seconds:
//   - claim the daily reward (the doubled claim), accept barn finds, tap waiting scrap trucks;
//   - collect completed missions (every half minute);
//   - keep the yard filled: buy the cheapest loaded offer while a spot is free and the money covers it;
//   - buy upgrades: of every upgrade panel's offers that can be bought now, the cheapest level first.
//     We take every level to raise income by about the same, so the cheapest buys the most income per
//     dollar; stars follow the share of levels bought, so it buys stars fastest too. While the yard has
//     a free spot the price of the cheapest car is held back;
//   - reserve the most valuable parts of the yard's cars while the parts department has room;
//   - once the card of a stage after the running one can be played (its Play button says so), open
//     the stage selection and play it; while none can, the panel is not even opened.

#include "game/frame/GameUserInterfaceType.h"
#include "tests/game/scenario/HeadlessGame.h"
#include "tests/game/scenario/UiDriver.h"

#include "engine/rx/Subscription.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine::core {
class SceneObject;
}
namespace engine::di {
class Container;
}

namespace AppData {
struct StageSO;
}
namespace AppData::Upgrades {
class EntityUpgrade;
}
namespace App {
class ManageUI;
class StageItemComponent;
class UpgradeItemDetailUI;
} // namespace App

namespace App::pace {

// The stage's figures at the end of one simulated minute.
struct PaceSample {
    int Minute = 0;
    std::string Stage;
    double Money = 0.0;
    int Gems = 0;
    int Stars = 0;
    // Money earned (every rise of the money) during that minute.
    double IncomePerMinute = 0.0;
    int CarsInYard = 0;
    // Customers who finished their visit, since the start of the run.
    int CustomersServed = 0;
};

// Something the player bought or collected.
struct PaceEvent {
    double Minute = 0.0;
    std::string What;
};

struct PaceSummary {
    std::optional<double> FirstPurchaseMinute;
    std::optional<double> TutorialEndMinute;
    // The longest run of whole minutes without income after the tutorial.
    int LongestZeroIncomeMinutes = 0;
    // The first minute at which the stage held 1, 2, ... 5 stars.
    std::vector<std::optional<int>> StarMinutes = std::vector<std::optional<int>>(5);
    std::optional<int> NextStageOpenMinute;
    std::optional<int> NextStageSwitchMinute;
    // The longest time with nothing bought or collected, after the first purchase.
    double LongestIdleMinutes = 0.0;
    int Purchases = 0;
    int Collections = 0;
};

class ScriptedPlayer {
public:
    // The headless canvas the game's UI is laid out for.
    static constexpr float ScreenWidth = 1080.0f;
    static constexpr float ScreenHeight = 1920.0f;
    static constexpr double DecisionSeconds = 2.0;

    explicit ScriptedPlayer(scenario::HeadlessGame& game);
    ~ScriptedPlayer();
    ScriptedPlayer(const ScriptedPlayer&) = delete;
    ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

    // Plays the running tutorial to its end (or returns at once when none runs); false when it had not
    // ended after `budgetSeconds` of simulated time.
    bool PlayTutorial(double budgetSeconds = 900.0);
    // Runs the greedy policy for that many simulated seconds.
    void Play(double seconds);

    // Simulated seconds since the player was made.
    double Elapsed() const;
    const std::vector<PaceSample>& Timeline() const { return _timeline; }
    const std::vector<PaceEvent>& Events() const { return _events; }
    PaceSummary Summary() const;
    // Every upgrade of the upgrade panels as it stands: "panel,upgrade,level,levels,cost,blocked by" rows.
    std::vector<std::string> UpgradeOffers();
    bool TutorialDone() const { return _tutorialEnd.has_value(); }

private:
    // Rebinds to the stage after a switch and records the minutes that went by.
    void Observe();
    void Bind();
    void Record(int minute);
    void Wait(double seconds);
    void Note(const std::string& what, bool purchase);

    bool TutorialRunning();
    bool PlayTutorialMove();

    void ClaimDailyReward();
    void AcceptBarnFind();
    void TapScrapTrucks();
    void CollectMissions();
    void FillYard();
    // Over every upgrade panel, or only the one given.
    void BuyUpgrades(ManageUI* only = nullptr);
    bool BuyUpgrade(UpgradeItemDetailUI& panel, AppData::Upgrades::EntityUpgrade& upgrade);
    void ReserveParts();
    void TrySwitchStage();
    // The first stage card after the running stage's whose Play button can be pressed; null when none.
    StageItemComponent* NextPlayableCard() const;

    // The panel of that type, shown through the heads-up bar, the statistics' Go buttons or a tap on
    // its area of the yard; null when it could not be opened.
    ManageUI* Open(GameUserInterfaceType type);
    void CloseAll();
    ManageUI* PanelOf(GameUserInterfaceType type) const;
    bool TapHeadsUp(GameUserInterfaceType type);
    // Brings the world point on screen with a drag where needed and taps it; false when it stayed off.
    bool TapWorld(const glm::vec3& position);
    bool OnScreen(glm::vec2 at) const;
    void SlowDrag(glm::vec2 from, glm::vec2 to);
    // Scrolls the list holding the object with a drag until a tap would reach it.
    bool ScrollIntoView(engine::core::SceneObject& object);
    bool TapObject(engine::core::SceneObject& object);
    // Yard spots no car is on its way to, and the cheapest car on offer (none when the list is empty).
    int FreeYardSpots() const;
    std::optional<float> CheapestOffer() const;
    float SpendableMoney();
    // The stage cards after the running stage's, in order.
    std::vector<StageItemComponent*> CardsAfterCurrent() const;
    // The next stage when this one has the stars it asks for (its price is then saved up), else null.
    const AppData::StageSO* NextStageInReach() const;

    scenario::HeadlessGame& _game;
    scenario::UiDriver _driver;
    engine::di::Container* _bound = nullptr;
    std::string _stage;
    double _start = 0.0;
    engine::rx::Subscription _moneySub;
    engine::rx::Subscription _customersSub;
    std::optional<float> _lastMoney;
    double _earned = 0.0;
    double _earnedAtLastSample = 0.0;
    int _customersServed = 0;
    int _nextMinute = 0;
    bool _switching = false;
    std::vector<PaceSample> _timeline;
    std::vector<PaceEvent> _events;
    std::optional<double> _firstPurchase;
    std::optional<double> _tutorialEnd;
    std::optional<int> _nextStageOpen;
    std::optional<int> _nextStageSwitch;
    double _lastMissions = -1e9;
    double _lastStages = -1e9;
    double _lastReserve = -1e9;
    // Upgrades whose purchase by taps failed, and when: they are left alone for a while.
    std::vector<std::pair<const void*, double>> _failed;
};

} // namespace App::pace

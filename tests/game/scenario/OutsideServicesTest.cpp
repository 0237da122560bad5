// The outside services as the game composes them: the stage's analytics pair and review manager, the
// project's event file and the pools' templates.

#include "HeadlessGame.h"
#include "game/composition/TemplateInstaller.h"
#include "game/model/assets/StageSO.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/rules/StageState.h"
#include "game/rules/upgrades/UpgradeCompletedHandler.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/JsonLinesAnalyticsSink.h"
#include "game/services/reviews/GameReviewManager.h"

#include "engine/di/Container.h"
#include "engine/mediator/Mediator.h"

#include <fstream>

namespace App::scenario {
namespace {

class OutsideServicesTest : public ScenarioTest {};

// Follows one purchase from the command to the event file, which the test reads while the game is
// still running. The line therefore has to be on disk by the time Send returns, not only after a
// quit.
TEST_F(OutsideServicesTest, APurchaseOnTheRunningStageIsOneLineOfTheEventFile) {
    HeadlessGame& game = Start();
    engine::di::Container& stage = *game.StageContext();
    EXPECT_NE(stage.TryResolve<Services::AnalyticsManager>(), nullptr);
    EXPECT_NE(stage.TryResolve<Services::GameReviewManager>(), nullptr);
    // Content without templates leaves every pool on bare objects.
    EXPECT_EQ(game.Host().Project().Resolve<TemplateSettings>().TrafficVehicle, nullptr);

    AppData::Upgrades::EntityUpgrade* upgrade = nullptr;
    // Any upgrade with a level left will do. One already at its highest level could not be bought,
    // so it is passed over.
    for (const auto& candidate : stage.Resolve<Upgrades::UpgradeState>().Upgrades()) {
        if (!candidate->IsPurchasedMaxLevels()) {
            upgrade = candidate.get();
            break;
        }
    }
    ASSERT_NE(upgrade, nullptr);
    // Far more money than the test needs, so that the price is no reason for the purchase to be
    // refused.
    stage.Resolve<StageState>().Money.Set(1.0e9f);
    ASSERT_TRUE(stage.Resolve<engine::mediator::Mediator>().Send(
        Upgrades::Commands::UpgradeCompletedCommand(*upgrade)));

    std::ifstream file(_dataDir / Services::JsonLinesAnalyticsSink::FileName);
    std::vector<nlohmann::json> purchases;
    for (std::string line; std::getline(file, line);) {
        auto event = nlohmann::json::parse(line);
        // The file holds one JSON object a line and may hold other events too, such as those of
        // the start-up, so only the purchases are kept and counted.
        if (event.at("name") == "UpgradePurchased") {
            purchases.push_back(std::move(event));
        }
    }
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0].at("values").at("upgrade_id"), upgrade->Name);
    // Read after the purchase, so the event has to carry the level the upgrade has now, not the
    // one it had before.
    EXPECT_EQ(purchases[0].at("values").at("upgrade_level"), upgrade->CurrentLevel().Value());
    EXPECT_EQ(purchases[0].at("values").at("stage_id"), stage.Resolve<StageState>().CurrentStage.StageNumber);
}

} // namespace
} // namespace App::scenario

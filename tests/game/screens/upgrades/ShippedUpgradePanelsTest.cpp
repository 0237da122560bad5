// The shipped content booted headless as a new game: every area's upgrade panel must open on an upgrade
// the player can buy at once. The tutorial goes straight to the first button of a panel and waits for
// its tap; were the selected upgrade locked, maxed or too dear, that button would be a tile or a
// disabled buy button, and the tutorial would wait forever.

#include "game/composition/GameHost.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/rules/StageState.h"
#include "game/screens/upgrades/UpgradeItemDetailUI.h"
#include "tests/support/TempFolder.h"

#include "engine/app/HeadlessDriver.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/io/FakeHttpTransport.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace App {
namespace {

std::string SourceDir() {
    const char* root = std::getenv("JUNKYARD_SOURCE_DIR");
    return root != nullptr ? root : ".";
}

// Depth first from `object`, through active objects only, as the tutorial looks for it.
engine::ui::Button* FirstButton(engine::core::SceneObject& object) {
    if (auto* button = object.GetComponent<engine::ui::Button>()) {
        return button;
    }
    const auto& transform = object.GetTransform();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        engine::core::SceneObject& child = transform.GetChild(i).Object();
        if (!child.ActiveSelf()) {
            continue;
        }
        if (auto* button = FirstButton(child)) {
            return button;
        }
    }
    return nullptr;
}

// The area panel an upgrade panel was spawned into: <Area>Panel/Body/Upgrades/UpgradesUI.
std::string AreaPanelOf(const UpgradeItemDetailUI& panel) {
    const engine::core::Transform* up = &panel.Object().GetTransform();
    for (int i = 0; i < 3 && up != nullptr; ++i) {
        up = up->Parent();
    }
    return up != nullptr ? up->Object().Name() : "<none>";
}

TEST(ShippedUpgradePanelsTest, EveryAreaOpensOnAnUpgradeANewGameCanBuy) {
    tests::support::TempFolder folder;
    engine::app::HeadlessDriver driver;
    engine::runtime::EngineOptions options;
    options.ContentRoot = SourceDir() + "/content";
    options.DataDir = folder.Path();
    engine::runtime::Engine engine(driver, options);
    auto transport = std::make_unique<engine::io::FakeHttpTransport>();
    for (int i = 0; i < 3; ++i) {
        transport->EnqueueFailure(engine::io::HttpResultKind::ConnectionError, "offline");
    }
    GameHostOptions hostOptions;
    hostOptions.Transport = std::move(transport);
    GameHost host(engine, std::move(hostOptions));
    engine.LoadContent([&host](auto&, auto&) { host.RegisterContentTypes(); });
    host.Start();
    engine.Loop().RunSeconds(5.0);
    ASSERT_NE(host.Contexts().StageContext(), nullptr) << "the stage did not start";
    const float money = host.Contexts().StageContext()->Resolve<StageState>().Money.Value();

    std::vector<UpgradeItemDetailUI*> panels;
    engine.Scenes().FindComponentsOfType<UpgradeItemDetailUI>(true, panels);
    std::map<std::string, UpgradeItemDetailUI*> byArea;
    for (UpgradeItemDetailUI* panel : panels) {
        byArea[AreaPanelOf(*panel)] = panel;
    }
    const char* areas[] = {"ServiceAreaPanel", "YardPanel",        "ParkingPanel",    "CheckoutPanel",
                           "MarketplacePanel", "BarnFindPanel", "AdvertisingPanel"};
    for (const char* area : areas) {
        SCOPED_TRACE(area);
        const auto found = byArea.find(area);
        ASSERT_NE(found, byArea.end()) << "no upgrade panel";
        UpgradeItemDetailUI& panel = *found->second;
        const AppData::Upgrades::EntityUpgrade* selected = panel.SelectedItem();
        ASSERT_NE(selected, nullptr) << "nothing selected";
        EXPECT_TRUE(selected->IsUpgradeAvailable()) << selected->Name;
        EXPECT_EQ(selected->DependencyError(), "") << selected->Name;
        EXPECT_LE(selected->UpgradeCost(), money) << selected->Name;
        ASSERT_NE(panel.UpgradeButton, nullptr);
        EXPECT_EQ(FirstButton(panel.Object()), panel.UpgradeButton) << "the buy button is not the first button";
        EXPECT_TRUE(panel.UpgradeButton->Interactable()) << selected->Name;
    }
}

} // namespace
} // namespace App

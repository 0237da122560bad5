#pragma once

// The real stage on fixture content, with shortcuts to the tool rental: its state, money, income and
// the storage's capacity, and ways to stock the storage through the real rules.

#include "game/model/assets/ToolSO.h"
#include "game/model/blueprints/IStageBP.h"
#include "game/model/configs/ToolRentalConfig.h"
#include "game/model/places/Tool.h"
#include "game/model/upgrades/EntityProperty.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/rules/StageState.h"
#include "game/rules/toolrental/RefreshToolShopHandler.h"
#include "game/rules/toolrental/ToolRentalState.h"
#include "game/save/SaveSystem.h"
#include "game/save/writers/ToolRentalRecordWriter.h"
#include "tests/game/rules/RulesTestStage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace App::ToolRental::Tests {

using AppData::Entities::Tool;
using AppData::Upgrades::EntityUpgrade;
using ToolPtr = std::shared_ptr<Tool>;

class ToolRentalTestStage {
    // First, so it ends after the saver that holds it.

public:
    explicit ToolRentalTestStage(App::Tests::RulesSceneLayout layout = {}, std::string saveFile = {})
        : Stage(layout, std::move(saveFile)) {}

    App::Tests::RulesTestStage Stage;

    ToolRentalState& State() { return Stage.Get<ToolRentalState>(); }
    AppData::Configs::ToolRentalConfig& Config() { return Stage.Get<AppData::Configs::ToolRentalConfig>(); }
    float Money() { return Stage.Get<StageState>().Money.Value(); }
    void SetMoney(float money) { Stage.Get<StageState>().Money.Set(money); }
    float Income() { return Config().Income(); }
    EntityUpgrade& Upgrade(std::string_view name) {
        auto* upgrade = Stage.Get<Upgrades::UpgradeState>().Find(name);
        EXPECT_NE(upgrade, nullptr) << name;
        return *upgrade;
    }
    // The storage upgrade's live value, which the storage's capacity follows.
    void SetStorageCapacity(float value) {
        Upgrade("ToolStorage").FindProperty("ToolStorageCapacity")->Value.Set(value);
    }
    // The quality upgrade's live value: a tool's fresh health is its base health times the quality.
    void SetToolQuality(float value) { Upgrade("ToolQuality").FindProperty("ToolQuality")->Value.Set(value); }
    int Stored() { return State().ToolStorage().TotalItems.Value(); }
    int Owned() { return State().ToolsOwned().Value(); }

    // A fresh offer in the shop, through the rule.
    std::vector<ToolPtr> Refresh() {
        EXPECT_TRUE(Stage.Send(Commands::RefreshToolShopHandler::RefreshToolShopCommand{}));
        return State().ToolShop().Items();
    }
    // Buys `count` shop tools through the tools themselves, with money enough for them.
    std::vector<ToolPtr> Stock(int count) {
        std::vector<ToolPtr> bought;
        SetMoney(Money() + 1.0e6f);
        while (static_cast<int>(bought.size()) < count) {
            const auto offer = Refresh();
            for (const auto& tool : offer) {
                if (static_cast<int>(bought.size()) == count) {
                    break;
                }
                EXPECT_TRUE(tool->Buy()) << tool->Name;
                bought.push_back(tool);
            }
        }
        return bought;
    }
    // The stage's blueprint of that name, as a tool of its own that is nowhere in the rental.
    ToolPtr LooseTool(std::string_view name) {
        for (const auto& blueprint : Stage.Get<Blueprint::Stage1::IStageBP>().AllTools()) {
            if (blueprint->Name == name) {
                return Stage.Get<Tool::Factory>().Create(blueprint, nullptr);
            }
        }
        ADD_FAILURE() << "no tool blueprint " << name;
        return nullptr;
    }
    std::string SaveAndRead() { return Stage.SaveAndRead(); }
};

} // namespace App::ToolRental::Tests

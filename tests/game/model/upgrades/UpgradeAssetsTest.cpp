/*
 * Writes small JSON assets into a temporary folder, loads them through the asset database with the
 * game's own asset types, and checks the linked objects or the reported problems. Types are
 * registered before a folder is loaded, and files are written before that load. An asset's id is
 * its path below the root without ".json", and assets refer to each other by that id. Loading
 * resolves these references to shared objects and then attaches requirement rules to the upgrades
 * they name.
 */
#include "UpgradeTestSupport.h"
#include "game/model/assets/ModelAssets.h"

#include "engine/content/AssetDatabase.h"

namespace AppData::Upgrades::Tests {
namespace {

constexpr const char* Speed =
    R"({"type": "UpgradePropertySO", "Name": "Speed", "DisplayName": "Speed", "Icon": "",
    "Format": 2, "Units": "", "InlineTextIcon": "", "Levels": 2, "StartValue": 1, "EndValue": 2, "Curve": 0,
    "CustomCurve": []})";
// Curve 3 is the custom curve, which takes its values from the list: Levels of 2 needs three
// entries, for levels 0, 1 and 2.
constexpr const char* Spots =
    R"({"type": "UpgradePropertySO", "Name": "Spots", "DisplayName": "Spots", "Icon": "",
    "Format": 2, "Units": "", "InlineTextIcon": "", "Levels": 2, "StartValue": 0, "EndValue": 0, "Curve": 3,
    "CustomCurve": [2, 4, 6]})";

std::string Upgrade(const std::string& name, const std::string& properties, int levels = 2,
                    int category = 10) {
    // The arguments are pasted into the JSON without escaping, so properties must already be a
    // comma separated list of asset references, or empty for none. The default category, 10, loads
    // as Yard.
    return R"({"type": "UpgradeSO", "Name": ")" + name + R"(", "Category": )" + std::to_string(category) +
           R"(, "Icon": "", "UpgradeCommand": "GenericUpgradeCommand", "Levels": )" + std::to_string(levels) +
           R"(, "Properties": [)" + properties + R"(], "StartValue": 100, "EndValue": 1000, "Curve": 0})";
}

class UpgradeAssetsTest : public ::testing::Test {
protected:
    UpgradeAssetsTest()
        : root(TestFolder("assets")) {
        RegisterModelAssets(assets);
    }
    ~UpgradeAssetsTest() override {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }
    void Write(const std::string& id, const std::string& text) { WriteFile(root / (id + ".json"), text); }
    // DisplayRoot replaces the temporary path in messages, so expected texts can start with
    // "content/" on every run.
    bool Load() { return assets.LoadFolder(root, {.DisplayRoot = "content"}); }

    std::filesystem::path root;
    engine::content::AssetDatabase assets;
};

TEST_F(UpgradeAssetsTest, SharedAssetsKeepTheirIdentityAndRulesListThemselves) {
    Write("props/Speed", Speed);
    Write("props/Spots", Spots);
    Write("yard/Fence", Upgrade("Fence", R"({"asset": "props/Speed"}, {"asset": "props/Spots"})"));
    Write("yard/Gate", Upgrade("Gate", R"({"asset": "props/Speed"})", 3));
    Write("yard/GateForFence",
          R"({"type": "UpgradeDependencySO", "Name": "GateForFence", "DependantUpgradeIcon": "",
        "Dependents": [{"asset": "yard/Fence"}], "DependentLevel": 2, "DependencyUpgrade": {"asset": "yard/Gate"},
        "DependencyLevel": 3})");
    ASSERT_TRUE(Load()) << ::testing::PrintToString(assets.Problems());

    const auto fence = assets.Get<UpgradeSO>("yard/Fence");
    const auto gate = assets.Get<UpgradeSO>("yard/Gate");
    const auto rule = assets.Get<UpgradeDependencySO>("yard/GateForFence");
    // The checks below dereference all three, so the test must stop here if one did not load.
    ASSERT_TRUE(fence && gate && rule);
    // Pointers are compared, not contents: both upgrades must share the one property object that
    // the database hands out.
    EXPECT_EQ(fence->Properties[0], gate->Properties[0]);
    EXPECT_EQ(fence->Properties[0], assets.Get<UpgradePropertySO>("props/Speed"));
    EXPECT_EQ(*fence->Properties[1]->CustomCurve, (std::vector<std::int32_t>{2, 4, 6}));
    EXPECT_EQ(fence->Levels, 2);
    EXPECT_EQ(fence->Category, UpgradeCategoryType::Yard);
    EXPECT_EQ(rule->DependencyUpgrade, gate);
    EXPECT_EQ(rule->Dependents[0], fence);
    ASSERT_EQ(fence->Dependencies.size(), 1u);
    ASSERT_EQ(gate->Dependencies.size(), 1u);
    // Upgrades hold their rules weakly, while a rule holds its upgrades with shared pointers;
    // shared pointers both ways would form a cycle that is never freed. The rule is listed on the
    // parent as well as on the dependant.
    EXPECT_EQ(fence->Dependencies[0].lock(), rule);
    EXPECT_EQ(gate->Dependencies[0].lock(), rule);
}

TEST_F(UpgradeAssetsTest, BrokenAssetsFailWithOneMessageOnTheField) {
    struct Case {
        const char* What;
        std::string Property;
        std::string Upgrade;
        std::string Message;
    };
    // Levels of 3 needs four entries and the list has three. The fields left out here, such as
    // DisplayName and Icon, are optional, or they would add problems of their own.
    const std::string shortCustom =
        R"({"type": "UpgradePropertySO", "Name": "Spots", "Format": 2, "Levels": 3,
        "StartValue": 0, "EndValue": 0, "Curve": 3, "CustomCurve": [2, 4, 6]})";
    const std::string noLevels = R"({"type": "UpgradePropertySO", "Name": "Spots", "Format": 2, "Levels": 0,
        "StartValue": 0, "EndValue": 1, "Curve": 0})";
    const std::string badFormat = R"({"type": "UpgradePropertySO", "Name": "Spots", "Format": 6, "Levels": 1,
        "StartValue": 0, "EndValue": 1, "Curve": 0})";
    // Each pair of files holds one mistake. Where the property is the broken one, the upgrade does
    // not refer to it, so nothing else can fail because of it. Spots is valid alone with three
    // entries for 2 levels, but an upgrade with 3 levels would read a fourth.
    const Case cases[] = {
        {"custom curve without Levels + 1 entries", shortCustom, Upgrade("Fence", ""),
         "content/props/P.json: CustomCurve: a custom curve needs Levels + 1 = 4 entries, not 3"},
        {"property Levels of 0", noLevels, Upgrade("Fence", ""),
         "content/props/P.json: Levels: Levels must be at least 1, not 0"},
        {"unknown format", badFormat, Upgrade("Fence", ""),
         "content/props/P.json: Format: value 6 is not one of 0 to 5"},
        {"upgrade Levels of 0", Speed, Upgrade("Fence", R"({"asset": "props/P"})", 0),
         "content/yard/U.json: Levels: Levels must be at least 1, not 0"},
        {"custom curve shorter than the upgrade", Spots, Upgrade("Fence", R"({"asset": "props/P"})", 3),
         "content/yard/U.json: Properties[0]: custom curve of Spots has 3 entries; this upgrade needs Levels "
         "+ 1 = 4"},
        {"two properties of one name", Speed,
         Upgrade("Fence", R"({"asset": "props/P"}, {"asset": "props/P"})"),
         "content/yard/U.json: Properties[1]: a second property named Speed"},
        {"dangling property", Speed, Upgrade("Fence", R"({"asset": "props/Nothing"})"),
         "content/yard/U.json: Properties[0]: no asset props/Nothing"},
        {"card without property", Speed, Upgrade("Octopus", "", 2, 2),
         "content/yard/U.json: Properties: a card needs a property for its value"},
        {"unknown purchase operation", Speed,
         [] {
             std::string upgrade = Upgrade("Fence", "");
             // 21 is the length of "GenericUpgradeCommand", so exactly the operation's name is
             // replaced and the quotes around it stay.
             upgrade.replace(upgrade.find("GenericUpgradeCommand"), 21, "UpgradeFence");
             return upgrade;
         }(),
         "content/yard/U.json: UpgradeCommand: \"UpgradeFence\" is not a purchase operation"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // A new database and an emptied folder keep the files and problems of the previous case
        // out of this one.
        engine::content::AssetDatabase fresh;
        RegisterModelAssets(fresh);
        std::filesystem::remove_all(root);
        Write("props/P", c.Property);
        Write("yard/U", c.Upgrade);
        EXPECT_FALSE(fresh.LoadFolder(root, {.DisplayRoot = "content"}));
        // The whole list is compared, so a second message caused by the same mistake fails the
        // case.
        EXPECT_EQ(fresh.Problems(), std::vector<std::string>{c.Message});
    }
}

TEST_F(UpgradeAssetsTest, RuleLevelsMustExist) {
    Write("props/Speed", Speed);
    Write("yard/Fence", Upgrade("Fence", R"({"asset": "props/Speed"})"));
    // Fence is both parent and dependant here. DependencyLevel 1 exists in its 2 levels and
    // DependentLevel 3 does not, so only the latter is reported.
    Write("yard/Rule",
          R"({"type": "UpgradeDependencySO", "Name": "R", "Dependents": [{"asset": "yard/Fence"}],
        "DependentLevel": 3, "DependencyUpgrade": {"asset": "yard/Fence"}, "DependencyLevel": 1})");
    EXPECT_FALSE(Load());
    EXPECT_EQ(assets.Problems(),
              std::vector<std::string>{
                  "content/yard/Rule.json: DependentLevel: level 3 is not one of 1 to 2 of Fence"});
    // The upgrade can still be fetched after the failed load, but the refused rule must not have
    // been attached to it.
    EXPECT_TRUE(assets.Get<UpgradeSO>("yard/Fence")->Dependencies.empty());
}

} // namespace
} // namespace AppData::Upgrades::Tests

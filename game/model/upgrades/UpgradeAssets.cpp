/*
 * Reads properties, upgrades and dependency rules from content nodes and reports a bad value
 * through Fail on the node that holds it. The loaders build on each other through the resolver: an
 * upgrade resolves its properties, and a rule resolves the upgrades on both of its sides. Each
 * therefore checks its numbers against objects that are already resolved, such as a rule's level
 * against its upgrade's Levels. A rule ends its load by adding itself to those upgrades.
 */
#include "game/model/upgrades/UpgradeAssets.h"

#include "game/model/upgrades/IUpgradeCommandsBP.h"
#include "game/model/upgrades/UpgradeDependencySO.h"
#include "game/model/upgrades/UpgradePropertySO.h"
#include "game/model/upgrades/UpgradeSO.h"

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentNode.h"

#include <string>

namespace AppData {

namespace {

using engine::content::ContentNode;
using engine::content::IAssetResolver;

// The range check works because these enumerations run without gaps from 0 to the last enumerator,
// which the caller passes in. With Yard = 10 as last, 10 is accepted and 11 is refused. An
// enumerator added after the last one stays refused until the callers name it instead.
template <class E>
E ReadEnum(const ContentNode& node, std::string_view key, int last) {
    const ContentNode value = node.Get(key);
    const int raw = value.AsInt();
    if (raw < 0 || raw > last) {
        value.Fail("value " + std::to_string(raw) + " is not one of 0 to " + std::to_string(last));
    }
    return static_cast<E>(raw);
}

// Levels is the divisor when a curve turns a level into a ratio, and Levels + 1 is the length
// asked of a custom list, so 0 and negative counts are refused here for properties and upgrades
// alike.
std::int32_t ReadLevels(const ContentNode& node) {
    const ContentNode value = node.Get("Levels");
    const int levels = value.AsInt();
    if (levels < 1) {
        value.Fail("Levels must be at least 1, not " + std::to_string(levels));
    }
    return levels;
}

std::shared_ptr<UpgradePropertySO> LoadProperty(const ContentNode& node, IAssetResolver&) {
    auto property = std::make_shared<UpgradePropertySO>();
    property->Name = node.GetString("Name");
    property->DisplayName = node.GetString("DisplayName", "");
    property->Icon = node.GetString("Icon", "");
    property->Format =
        ReadEnum<DisplayValueFormat>(node, "Format", static_cast<int>(DisplayValueFormat::InverseSeconds));
    property->Units = node.GetString("Units", "");
    property->InlineTextIcon = node.GetString("InlineTextIcon", "");
    property->Levels = ReadLevels(node);
    property->StartValue = node.GetFloat("StartValue", 0.0f);
    property->EndValue = node.GetFloat("EndValue", 0.0f);
    property->Curve = ReadEnum<UpgradeCurveType>(node, "Curve", static_cast<int>(UpgradeCurveType::Custom));
    // Without a CustomCurve node this stays an empty vector rather than null, so code that asks
    // for its size needs no null check.
    auto custom = std::make_shared<std::vector<std::int32_t>>();
    if (const auto list = node.Find("CustomCurve")) {
        for (const auto& entry : list->Items()) {
            custom->push_back(entry.AsInt());
        }
    }
    // Level 0 has a value too, hence the extra entry: Levels of 3 needs 4 values, for levels 0 to
    // 3. For the other curve types a list is kept but its length is not checked.
    if (property->Curve == UpgradeCurveType::Custom &&
        custom->size() != static_cast<std::size_t>(property->Levels) + 1) {
        node.Get("CustomCurve")
            .Fail("a custom curve needs Levels + 1 = " + std::to_string(property->Levels + 1) +
                  " entries, not " + std::to_string(custom->size()));
    }
    property->CustomCurve = std::move(custom);
    return property;
}

std::shared_ptr<UpgradeSO> LoadUpgrade(const ContentNode& node, IAssetResolver& assets) {
    auto upgrade = std::make_shared<UpgradeSO>();
    upgrade->Name = node.GetString("Name");
    upgrade->Category =
        ReadEnum<UpgradeCategoryType>(node, "Category", static_cast<int>(UpgradeCategoryType::Yard));
    upgrade->Icon = node.GetString("Icon", "");
    upgrade->UpgradeCommand = node.GetString("UpgradeCommand");
    if (Blueprint::Stage1::IUpgradeCommandsBP::FindOperation(upgrade->UpgradeCommand) == nullptr) {
        // A purchase that names no operation could never be bought.
        node.Get("UpgradeCommand").Fail("\"" + upgrade->UpgradeCommand + "\" is not a purchase operation");
    }
    upgrade->Levels = ReadLevels(node);
    const ContentNode properties = node.Get("Properties");
    for (const auto& entry : properties.Items()) {
        auto property = assets.Resolve<UpgradePropertySO>(entry);
        // UpgradeState keys values by upgrade name and property name, and its map would keep just
        // the first of two equal keys.
        for (const auto& earlier : upgrade->Properties) {
            if (earlier->Name == property->Name) {
                entry.Fail("a second property named " + property->Name);
            }
        }
        // The upgrade's own levels drive its properties, so a custom list must cover all of them.
        if (property->Curve == UpgradeCurveType::Custom &&
            property->CustomCurve->size() < static_cast<std::size_t>(upgrade->Levels) + 1) {
            entry.Fail("custom curve of " + property->Name + " has " +
                       std::to_string(property->CustomCurve->size()) +
                       " entries; this upgrade needs Levels + 1 = " + std::to_string(upgrade->Levels + 1));
        }
        upgrade->Properties.push_back(std::move(property));
    }
    if (upgrade->Category == UpgradeCategoryType::Cards && upgrade->Properties.empty()) {
        properties.Fail("a card needs a property for its value");
    }
    // The cost range has no fallback here, whereas a property's StartValue and EndValue fall back
    // to 0.
    upgrade->StartValue = node.GetFloat("StartValue");
    upgrade->EndValue = node.GetFloat("EndValue");
    upgrade->Curve = ReadEnum<UpgradeCurveType>(node, "Curve", static_cast<int>(UpgradeCurveType::Custom));
    // An absent node or an empty array passes; any other content is refused, because the list is
    // filled by the rules as they load.
    if (const auto rules = node.Find("Dependencies"); rules && !(rules->IsArray() && rules->Size() == 0)) {
        rules->Fail("dependency rules name their upgrades themselves (Dependents, DependencyUpgrade); list "
                    "none here");
    }
    return upgrade;
}

// Dependents and the parent are resolved before their level is checked, since the upper bound is
// the Levels of the upgrade itself.
std::shared_ptr<UpgradeDependencySO> LoadDependency(const ContentNode& node, IAssetResolver& assets) {
    auto rule = std::make_shared<UpgradeDependencySO>();
    rule->Name = node.GetString("Name", "");
    rule->DependantUpgradeIcon = node.GetString("DependantUpgradeIcon", "");
    const ContentNode dependents = node.Get("Dependents");
    for (const auto& entry : dependents.Items()) {
        rule->Dependents.push_back(assets.Resolve<UpgradeSO>(entry));
    }
    if (rule->Dependents.empty()) {
        dependents.Fail("a rule needs at least one dependent");
    }
    const ContentNode dependentLevel = node.Get("DependentLevel");
    rule->DependentLevel = dependentLevel.AsInt();
    // One DependentLevel serves all dependents, so the one with the fewest levels sets the limit:
    // with dependents of 3 and 5 levels, a level of 4 is refused.
    for (const auto& dependent : rule->Dependents) {
        if (rule->DependentLevel < 1 || rule->DependentLevel > dependent->Levels) {
            dependentLevel.Fail("level " + std::to_string(rule->DependentLevel) + " is not one of 1 to " +
                                std::to_string(dependent->Levels) + " of " + dependent->Name);
        }
    }
    rule->DependencyUpgrade = assets.Resolve<UpgradeSO>(node.Get("DependencyUpgrade"));
    const ContentNode dependencyLevel = node.Get("DependencyLevel");
    rule->DependencyLevel = dependencyLevel.AsInt();
    if (rule->DependencyLevel < 1 || rule->DependencyLevel > rule->DependencyUpgrade->Levels) {
        dependencyLevel.Fail("level " + std::to_string(rule->DependencyLevel) + " is not one of 1 to " +
                             std::to_string(rule->DependencyUpgrade->Levels) + " of " +
                             rule->DependencyUpgrade->Name);
    }
    // Attach reads both the parent and the dependents, so it must follow their assignment. The
    // upgrades keep weak references only, so the rule vanishes from their view once its last owner
    // lets go.
    UpgradeDependencySO::Attach(rule);
    return rule;
}

} // namespace

// The three registrations belong together: loading a rule resolves UpgradeSO assets, and loading
// an upgrade resolves UpgradePropertySO assets.
void RegisterUpgradeAssets(engine::content::AssetDatabase& assets) {
    assets.RegisterType<UpgradePropertySO>("UpgradePropertySO", LoadProperty);
    assets.RegisterType<UpgradeSO>("UpgradeSO", LoadUpgrade);
    assets.RegisterType<UpgradeDependencySO>("UpgradeDependencySO", LoadDependency);
}

} // namespace AppData

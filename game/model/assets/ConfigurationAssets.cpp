/*
 * Turns content nodes into the shared configuration objects the game reads, and reports a value
 * that breaks a rule on the node that holds it. A loader receives a node and a resolver, fills a
 * new object, follows references to other assets through the resolver and checks the result before
 * returning it. The feature loaders read AllUpgrades first, because the named upgrades and groups
 * that follow are looked up in that list. Mission goals of an unsupported type are treated more
 * mildly: they are logged and dropped while the rest of the asset still loads.
 * RegisterConfigurationAssets at the end ties the loaders to their type names, and the asset
 * database calls them from there.
 */
#include "game/model/assets/ConfigurationAssets.h"

// The loaders of the configuration assets, each with the checks the code that reads the asset relies
// on. In this file: shared checks; the feature assets (yard ... advertising); the cards; the stage and
// entity assets (tools, vehicles, parts, missions, rewards, part conditions); the manager bots; the
// registration.

#include "game/frame/GameUserInterfaceType.h"
#include "game/model/assets/AdvertisingSO.h"
#include "game/model/assets/AssetFields.h"
#include "game/model/assets/BarnFindSO.h"
#include "game/model/assets/CardsSO.h"
#include "game/model/assets/CheckoutSO.h"
#include "game/model/assets/ItemConditionSO.h"
#include "game/model/assets/JunkVehiclePartSO.h"
#include "game/model/assets/JunkVehicleSO.h"
#include "game/model/assets/MarketplaceSO.h"
#include "game/model/assets/ParkingSO.h"
#include "game/model/assets/PartsDepartmentBotSO.h"
#include "game/model/assets/PartsDepartmentSO.h"
#include "game/model/assets/RewardItemSO.h"
#include "game/model/assets/ServiceAreaSO.h"
#include "game/model/assets/StageAssets.h"
#include "game/model/assets/StageJunkVehicleGroupSO.h"
#include "game/model/assets/StageJunkVehiclesSO.h"
#include "game/model/assets/StageMissionsSO.h"
#include "game/model/assets/StageMusicSO.h"
#include "game/model/assets/StageToolsSO.h"
#include "game/model/assets/ToolRentalBotSO.h"
#include "game/model/assets/ToolRentalSO.h"
#include "game/model/assets/ToolSO.h"
#include "game/model/assets/TutorialSO.h"
#include "game/model/assets/VehiclePartsSO.h"
#include "game/model/assets/YardManagerBotSO.h"
#include "game/model/assets/YardSO.h"
#include "game/model/upgrades/UpgradePropertySO.h"
#include "game/model/upgrades/UpgradeSO.h"

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentNode.h"
#include "engine/io/Log.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace AppData {

namespace {

using AssetLoading::AssetFields;
using engine::content::ContentNode;
using engine::content::IAssetResolver;

// ---- Shared checks -------------------------------------------------------------------------------

bool Contains(const UpgradeList& list, const UpgradeRef& upgrade) {
    // Compares the shared pointers, not the names. This relies on the resolver handing out one
    // object per asset: a second object with the same name and fields would not count as listed.
    return std::find(list.begin(), list.end(), upgrade) != list.end();
}

// Matches by name and skips null entries. A property object other than the upgrade's own still
// passes when the names are equal, which lets one property asset stand for a whole group of
// upgrades.
bool HasProperty(const UpgradeSO& upgrade, std::string_view propertyName) {
    return std::any_of(upgrade.Properties.begin(), upgrade.Properties.end(), [&](const auto& property) {
        return property != nullptr && property->Name == propertyName;
    });
}

// The registry keys upgrades by name, so a feature may hold each name once.
void CheckAllUpgrades(const AssetFields& fields, const UpgradeList& all) {
    // The node is kept beside the resolved list because their indices agree: entry i of the list
    // was resolved from entry i of the node, so a failure can point at the exact entry.
    const ContentNode list = fields.Field("AllUpgrades");
    std::set<std::string, std::less<>> names;
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The second member of insert's result is false when the name was already in the set. Of
        // two entries with one name, the later is therefore the one reported.
        if (!names.insert(all[i]->Name).second) {
            list.At(i).Fail("a second upgrade named " + all[i]->Name);
        }
    }
}

// Named upgrades are looked up in the registry, which only knows the feature's AllUpgrades.
void CheckListed(const AssetFields& fields, const UpgradeList& all, std::string_view key,
                 const UpgradeRef& upgrade) {
    // A null upgrade passes, which is what lets optional fields such as Checkout and the parts
    // department's Parking be left out. The pointer test has to come first, as the message reads
    // the upgrade's name.
    if (upgrade != nullptr && !Contains(all, upgrade)) {
        fields.Field(key).Fail(upgrade->Name + " is not in AllUpgrades");
    }
}

// One upgrade per machine or desk: the list is matched by exact name, and the save loaders find the
// desks and machines by the word in the name.
void CheckGroup(const AssetFields& fields, const UpgradeList& all, std::string_view key,
                const UpgradeList& group, std::string_view word) {
    // An empty group goes through without a check, so a feature may have no desks or machines of a
    // kind. The node is fetched to report a failure at the entry's own index.
    const ContentNode list = fields.Field(key);
    for (std::size_t i = 0; i < group.size(); ++i) {
        const std::string& name = group[i]->Name;
        if (!Contains(all, group[i])) {
            list.At(i).Fail(name + " is not in AllUpgrades");
        }
        // The word may stand anywhere in the name, and its case counts: for the word Forklift,
        // "BigForklift" passes and "forklift1" fails.
        if (name.find(word) == std::string::npos) {
            list.At(i).Fail(name + " must contain \"" + std::string(word) + "\"");
        }
        // Comparing an entry with the earlier ones alone still covers each pair once, and it puts
        // the blame on the later entry of the two.
        for (std::size_t j = 0; j < i; ++j) {
            const std::string& earlier = group[j]->Name;
            // Equality is tested before the prefixes, because a name also begins with itself and a
            // plain repeat would otherwise get the message about one name beginning with the
            // other.
            if (earlier == name) {
                list.At(i).Fail(name + " is listed twice");
            }
            // Either name may be the shorter one, so both directions are tested. "Forklift1" and
            // "Forklift10" clash because the second begins with the first, while "Forklift01" and
            // "Forklift10" can stand together.
            if (name.starts_with(earlier) || earlier.starts_with(name)) {
                list.At(i).Fail(name + " and " + earlier +
                                " would be taken for one another (one begins with the other)");
            }
        }
    }
}

// A feature reads a property as "upgrade:property", so the property must be one of the upgrade's own.
void CheckPropertyOf(const AssetFields& fields, std::string_view propertyKey,
                     const UpgradePropertyRef& property, const UpgradeRef& upgrade) {
    // Passes when either pointer is null, so an optional upgrade that is absent leaves its
    // property without an owner to check. The failure is placed on the property's field, not on
    // the upgrade's.
    if (property != nullptr && upgrade != nullptr && !HasProperty(*upgrade, property->Name)) {
        fields.Field(propertyKey).Fail(property->Name + " is not a property of " + upgrade->Name);
    }
}

// Asks that each upgrade in the group have a property of this name. The match is by name, so the
// upgrades may hold separate property objects. An empty group passes.
void CheckPropertyOfEach(const AssetFields& fields, std::string_view propertyKey,
                         const UpgradePropertyRef& property, const UpgradeList& group) {
    for (const auto& upgrade : group) {
        CheckPropertyOf(fields, propertyKey, property, upgrade);
    }
}

// A cashier takes its speed and its bartering from the properties whose names hold these words.
void CheckCashierProperties(const AssetFields& fields, const UpgradeList& cashiers,
                            const UpgradePropertyRef& speed, const UpgradePropertyRef& bartering) {
    // Both properties must be non-null here, so callers read them with Property and not with
    // OptionalProperty. The two word tests respect case and run even when there are no cashiers,
    // unlike the ownership checks below them.
    if (speed->Name.find("Speed") == std::string::npos) {
        fields.Field("CashierSpeed").Fail(speed->Name + " must contain \"Speed\"");
    }
    if (bartering->Name.find("Barter") == std::string::npos) {
        fields.Field("CashierBartering").Fail(bartering->Name + " must contain \"Barter\"");
    }
    // With two cashiers, both must own a property with the speed's name and one with the
    // bartering's name; a single desk that lacks one of them fails the whole asset.
    CheckPropertyOfEach(fields, "CashierSpeed", speed, cashiers);
    CheckPropertyOfEach(fields, "CashierBartering", bartering, cashiers);
}

// Keeps the containers in the order of the content and checks each against those read before it.
// Used by both the parts department and the tool rental, so a rule added here binds both.
std::vector<Quillaret::Common::StorageContainerConfig> ReadContainers(const AssetFields& fields) {
    std::vector<Quillaret::Common::StorageContainerConfig> containers;
    const ContentNode list = fields.Field("Containers");
    for (const auto& entry : list.Items()) {
        Quillaret::Common::StorageContainerConfig container;
        container.ContainerId = entry.GetInt("ContainerId");
        container.UnlockLevel = entry.GetInt("UnlockLevel");
        // Zero is a valid level; -1 is the first value refused.
        if (container.UnlockLevel < 0) {
            entry.Get("UnlockLevel").Fail("an unlock level cannot be negative");
        }
        // The container joins the list after this loop has run. Adding it earlier would make it
        // clash with its own id.
        for (const auto& earlier : containers) {
            if (earlier.ContainerId == container.ContainerId) {
                entry.Get("ContainerId")
                    .Fail("a second container with the id " + std::to_string(container.ContainerId));
            }
        }
        containers.push_back(container);
    }
    // A storage without containers holds nothing, and its capacity would be zero.
    if (containers.empty()) {
        list.Fail("a storage needs at least one container");
    }
    return containers;
}

// Reads "<key>" and "<key>Property" as an upgrade of AllUpgrades and one of its properties.
void ReadPair(const AssetFields& f, const UpgradeList& all, const std::string& key, UpgradeRef& upgrade,
              UpgradePropertyRef& property, const std::string& propertyKey) {
    // The upgrade is read first because the property is then checked against it. Both results go
    // straight into the caller's asset through the reference parameters.
    upgrade = f.Upgrade(key);
    CheckListed(f, all, key, upgrade);
    property = f.Property(propertyKey);
    CheckPropertyOf(f, propertyKey, property, upgrade);
}

// The short form for the usual naming: the key "Quality" reads the fields Quality and
// QualityProperty. Where the property's field is named otherwise, as with Storage and
// StorageCapacity, the caller passes that name to the longer form.
void ReadPair(const AssetFields& f, const UpgradeList& all, const std::string& key, UpgradeRef& upgrade,
              UpgradePropertyRef& property) {
    ReadPair(f, all, key, upgrade, property, key + "Property");
}

// An empty list gets through here, since Upgrades asks for an array and not for entries. A feature
// with a required named upgrade still fails on an empty list, because CheckListed then cannot find
// that upgrade.
UpgradeList ReadAllUpgrades(const AssetFields& f) {
    UpgradeList all = f.Upgrades("AllUpgrades");
    CheckAllUpgrades(f, all);
    return all;
}

// ---- Feature assets ------------------------------------------------------------------------------

std::shared_ptr<YardSO> LoadYard(const ContentNode& node, IAssetResolver& assets) {
    // The reading order matters in this and the other feature loaders: AllUpgrades must be filled
    // before ReadPair or CheckGroup runs, or every named upgrade would be reported as not listed.
    const AssetFields f(node, assets);
    auto yard = std::make_shared<YardSO>();
    yard->AllUpgrades = ReadAllUpgrades(f);
    ReadPair(f, yard->AllUpgrades, "YardCapacity", yard->YardCapacity, yard->YardCapacityProperty);
    return yard;
}

std::shared_ptr<ParkingSO> LoadParking(const ContentNode& node, IAssetResolver& assets) {
    const AssetFields f(node, assets);
    auto parking = std::make_shared<ParkingSO>();
    parking->AllUpgrades = ReadAllUpgrades(f);
    // Share may be left out of the content and is then false.
    parking->Share = node.GetBool("Share", false);
    // The property's key is spelled out because the field is ParkingCapacity; the short form of
    // ReadPair would look for ParkingProperty.
    ReadPair(f, parking->AllUpgrades, "Parking", parking->Parking, parking->ParkingCapacity,
             "ParkingCapacity");
    return parking;
}

std::shared_ptr<ServiceAreaSO> LoadServiceArea(const ContentNode& node, IAssetResolver& assets) {
    const AssetFields f(node, assets);
    auto area = std::make_shared<ServiceAreaSO>();
    area->AllUpgrades = ReadAllUpgrades(f);
    // This upgrade has no property field beside it in the asset, so it is read and checked for its
    // place in AllUpgrades by itself and not through ReadPair.
    area->ServiceArea = f.Upgrade("ServiceArea");
    CheckListed(f, area->AllUpgrades, "ServiceArea", area->ServiceArea);
    // A machine finds its speed by the property's name in its own upgrade.
    area->Forklifts = f.Upgrades("Forklifts");
    // Run before the speed is read, so a machine with a wrong or repeated name is reported ahead
    // of one that lacks the speed property. Tow trucks and crushers below follow the same four
    // steps.
    CheckGroup(f, area->AllUpgrades, "Forklifts", area->Forklifts, "Forklift");
    area->ForkliftSpeed = f.Property("ForkliftSpeed");
    // One speed property serves the whole group. With three forklifts, all three must own a
    // property of that name, and the failure appears at the ForkliftSpeed field with the name of
    // the forklift that lacks it.
    CheckPropertyOfEach(f, "ForkliftSpeed", area->ForkliftSpeed, area->Forklifts);
    area->TowTrucks = f.Upgrades("TowTrucks");
    CheckGroup(f, area->AllUpgrades, "TowTrucks", area->TowTrucks, "TowTruck");
    area->TowTruckSpeed = f.Property("TowTruckSpeed");
    CheckPropertyOfEach(f, "TowTruckSpeed", area->TowTruckSpeed, area->TowTrucks);
    // A new kind of machine needs this same sequence: read the group, check the group with its
    // word, read the speed, then check that speed against each machine.
    area->Crushers = f.Upgrades("Crushers");
    CheckGroup(f, area->AllUpgrades, "Crushers", area->Crushers, "Crusher");
    area->CrusherSpeed = f.Property("CrusherSpeed");
    CheckPropertyOfEach(f, "CrusherSpeed", area->CrusherSpeed, area->Crushers);
    return area;
}

std::shared_ptr<PartsDepartmentSO> LoadPartsDepartment(const ContentNode& node, IAssetResolver& assets) {
    const AssetFields f(node, assets);
    auto department = std::make_shared<PartsDepartmentSO>();
    department->AllUpgrades = ReadAllUpgrades(f);
    department->PartsDepartment = f.Upgrade("PartsDepartment");
    CheckListed(f, department->AllUpgrades, "PartsDepartment", department->PartsDepartment);
    department->Cashiers = f.Upgrades("Cashiers");
    // The word differs by feature: PartsCashier here, ToolCashier in the tool rental and
    // CheckoutCashier at the checkout. A desk named just "Cashier1" is refused in all three.
    CheckGroup(f, department->AllUpgrades, "Cashiers", department->Cashiers, "PartsCashier");
    department->CashierSpeed = f.Property("CashierSpeed");
    department->CashierBartering = f.Property("CashierBartering");
    // Must follow the reads of the cashiers and of both properties, since it reads the names of
    // the properties and then walks the desks.
    CheckCashierProperties(f, department->Cashiers, department->CashierSpeed, department->CashierBartering);
    ReadPair(f, department->AllUpgrades, "Storage", department->Storage, department->StorageCapacity,
             "StorageCapacity");
    // The parking upgrade is optional while its capacity property is read as a required field.
    // When the upgrade is null, CheckListed and CheckPropertyOf both pass, so the property is then
    // loaded without an owner to compare it with.
    department->Parking = f.OptionalUpgrade("Parking");
    CheckListed(f, department->AllUpgrades, "Parking", department->Parking);
    department->ParkingCapacity = f.Property("ParkingCapacity");
    CheckPropertyOf(f, "ParkingCapacity", department->ParkingCapacity, department->Parking);
    department->Containers = ReadContainers(f);
    return department;
}

std::shared_ptr<ToolRentalSO> LoadToolRental(const ContentNode& node, IAssetResolver& assets) {
    const AssetFields f(node, assets);
    auto rental = std::make_shared<ToolRentalSO>();
    rental->AllUpgrades = ReadAllUpgrades(f);
    rental->ToolRental = f.Upgrade("ToolRental");
    // The department's own upgrade is checked here by itself, as it has no property field. The
    // four pairs further down go through ReadPair, which does the same check for them.
    CheckListed(f, rental->AllUpgrades, "ToolRental", rental->ToolRental);
    rental->Cashiers = f.Upgrades("Cashiers");
    CheckGroup(f, rental->AllUpgrades, "Cashiers", rental->Cashiers, "ToolCashier");
    rental->CashierSpeed = f.Property("CashierSpeed");
    rental->CashierBartering = f.Property("CashierBartering");
    CheckCashierProperties(f, rental->Cashiers, rental->CashierSpeed, rental->CashierBartering);
    // Storage here uses the short form and reads StorageProperty, whereas the parts department
    // reads the field StorageCapacity for the same purpose. The two assets are not interchangeable
    // in their field names.
    ReadPair(f, rental->AllUpgrades, "Durability", rental->Durability, rental->DurabilityProperty);
    ReadPair(f, rental->AllUpgrades, "PartRemovalSpeed", rental->PartRemovalSpeed,
             rental->PartRemovalSpeedProperty);
    ReadPair(f, rental->AllUpgrades, "Quality", rental->Quality, rental->QualityProperty);
    ReadPair(f, rental->AllUpgrades, "Storage", rental->Storage, rental->StorageProperty);
    rental->Containers = ReadContainers(f);
    rental->WornOutToolHealth = node.GetFloat("WornOutToolHealth");
    // The limit is a fraction, not a percentage: 0, 0.25 and 1 pass, while 25 fails. Both ends
    // belong to the range.
    if (rental->WornOutToolHealth < 0.0f || rental->WornOutToolHealth > 1.0f) {
        f.Field("WornOutToolHealth").Fail("a health limit must lie in 0 to 1");
    }
    return rental;
}

std::shared_ptr<CheckoutSO> LoadCheckout(const ContentNode& node, IAssetResolver& assets) {
    const AssetFields f(node, assets);
    auto checkout = std::make_shared<CheckoutSO>();
    checkout->AllUpgrades = ReadAllUpgrades(f);
    // Null when the content gives no counter, so readers of this asset must test it. A counter
    // that is given must be in AllUpgrades like the other upgrades.
    checkout->Checkout = f.OptionalUpgrade("Checkout");
    CheckListed(f, checkout->AllUpgrades, "Checkout", checkout->Checkout);
    checkout->Cashiers = f.Upgrades("Cashiers");
    CheckGroup(f, checkout->AllUpgrades, "Cashiers", checkout->Cashiers, "CheckoutCashier");
    checkout->CashierSpeed = f.Property("CashierSpeed");
    checkout->CashierBartering = f.Property("CashierBartering");
    CheckCashierProperties(f, checkout->Cashiers, checkout->CashierSpeed, checkout->CashierBartering);
    return checkout;
}

std::shared_ptr<MarketplaceSO> LoadMarketplace(const ContentNode& node, IAssetResolver& assets) {
    const AssetFields f(node, assets);
    auto market = std::make_shared<MarketplaceSO>();
    // The named upgrades below have to appear in this list as well. Content that fills in Monitor
    // but leaves that upgrade out of AllUpgrades fails at the Monitor field.
    market->AllUpgrades = ReadAllUpgrades(f);
    ReadPair(f, market->AllUpgrades, "Bargain", market->Bargain, market->BargainProperty);
    ReadPair(f, market->AllUpgrades, "Computer", market->Computer, market->ComputerProperty);
    ReadPair(f, market->AllUpgrades, "Condition", market->Condition, market->ConditionProperty);
    ReadPair(f, market->AllUpgrades, "Monitor", market->Monitor, market->MonitorProperty);
    ReadPair(f, market->AllUpgrades, "Quality", market->Quality, market->QualityProperty);
    return market;
}

std::shared_ptr<BarnFindSO> LoadBarnFind(const ContentNode& node, IAssetResolver& assets) {
    const AssetFields f(node, assets);
    auto barnFind = std::make_shared<BarnFindSO>();
    barnFind->AllUpgrades = ReadAllUpgrades(f);
    // EagleEye is tied to EagleEyeProperty by the key alone, so renaming one field in the content
    // means renaming its partner too.
    ReadPair(f, barnFind->AllUpgrades, "EagleEye", barnFind->EagleEye, barnFind->EagleEyeProperty);
    ReadPair(f, barnFind->AllUpgrades, "HelpingHand", barnFind->HelpingHand, barnFind->HelpingHandProperty);
    return barnFind;
}

std::shared_ptr<AdvertisingSO> LoadAdvertising(const ContentNode& node, IAssetResolver& assets) {
    const AssetFields f(node, assets);
    auto advertising = std::make_shared<AdvertisingSO>();
    advertising->AllUpgrades = ReadAllUpgrades(f);
    // The three channels are read independently, but they share one AllUpgrades list. They
    // therefore fall under its rule of unique names, besides the check that each property belongs
    // to its own channel.
    ReadPair(f, advertising->AllUpgrades, "Internet", advertising->Internet, advertising->InternetProperty);
    ReadPair(f, advertising->AllUpgrades, "Newspaper", advertising->Newspaper,
             advertising->NewspaperProperty);
    ReadPair(f, advertising->AllUpgrades, "TV", advertising->TV, advertising->TVProperty);
    return advertising;
}

// ---- Cards ---------------------------------------------------------------------------------------

std::shared_ptr<CardsSO> LoadCards(const ContentNode& node, IAssetResolver& assets) {
    const AssetFields f(node, assets);
    auto cards = std::make_shared<CardsSO>();
    // Read with Refs, which accepts an absent list, and not with Upgrades, which demands one. The
    // named cards below are not compared with it, so a card may be missing from the list and still
    // load.
    cards->AllCards = f.Refs<UpgradeSO>("AllCards");
    // The cards accepted so far, each with its field key, so that a clash can name the field that
    // used the card's name first.
    std::vector<std::pair<std::string, UpgradeRef>> named;
    // Follows ReadPair's naming rule, but in place of a lookup in AllUpgrades it checks the
    // category, the purchase command and the uniqueness of the name. It captures named by
    // reference, so what one call adds is seen by the calls after it.
    const auto card = [&](const std::string& key, UpgradeRef& upgrade, UpgradePropertyRef& property) {
        upgrade = f.Upgrade(key);
        if (upgrade->Category != UpgradeCategoryType::Cards) {
            f.Field(key).Fail(upgrade->Name + " is not a card (its Category must be 2)");
        }
        // The command is compared as text, case included. An upgrade with the right category but
        // another command is refused here.
        if (upgrade->UpgradeCommand != "CardUpgradeCommand") {
            f.Field(key).Fail(upgrade->Name + " must be bought with CardUpgradeCommand");
        }
        // The saved card levels are keyed by name.
        for (const auto& [otherKey, other] : named) {
            // Comparing names catches two cases at once: one asset used in two fields, and two
            // different assets that share a name.
            if (other->Name == upgrade->Name) {
                f.Field(key).Fail(upgrade->Name + " is already the card of " + otherKey);
            }
        }
        // Added once the loop is done, since otherwise the card would be compared with itself and
        // refused.
        named.emplace_back(key, upgrade);
        const std::string propertyKey = key + "Property";
        property = f.Property(propertyKey);
        // Since the property is matched by name within this card, a property that belongs to a
        // neighbouring card fails unless this card has one of the same name.
        CheckPropertyOf(f, propertyKey, property, upgrade);
    };
    // The order of these calls decides which field is blamed for a clash. If Negotiator and
    // Octopus had the same name, the failure would appear at Octopus, which is read later.
    card("FellOffTheTruck", cards->FellOffTheTruck, cards->FellOffTheTruckProperty);
    card("MarketplaceManager", cards->MarketplaceManager, cards->MarketplaceManagerProperty);
    card("Negotiator", cards->Negotiator, cards->NegotiatorProperty);
    card("NinjaHands", cards->NinjaHands, cards->NinjaHandsProperty);
    card("Octopus", cards->Octopus, cards->OctopusProperty);
    card("PartsDepartmentManager", cards->PartsDepartmentManager, cards->PartsDepartmentManagerProperty);
    card("ScrapMonkey", cards->ScrapMonkey, cards->ScrapMonkeyProperty);
    card("ToolRentalManager", cards->ToolRentalManager, cards->ToolRentalManagerProperty);
    return cards;
}

// ---- Stage and entity assets ---------------------------------------------------------------------

std::shared_ptr<ToolSO> LoadTool(const ContentNode& node, IAssetResolver& assets) {
    const AssetFields f(node, assets);
    auto tool = std::make_shared<ToolSO>();
    tool->Id = node.GetInt("Id");
    tool->Name = node.GetString("Name");
    // Best is the highest number accepted. A grade added after it would be refused until this
    // bound is moved.
    tool->Grade = f.Enum<App::Save::ToolGrade>("Grade", 0, static_cast<int>(App::Save::ToolGrade::Best));
    // Without a colour in the content the tool is opaque white, as all four channels default to 1.
    const glm::vec4 color = node.GetColor("Color", glm::vec4(1.0f));
    tool->Color = {color.r, color.g, color.b, color.a};
    tool->Icon = node.GetString("Icon", "");
    tool->BaseDurability = node.GetFloat("BaseDurability");
    tool->BaseHealth = node.GetFloat("BaseHealth");
    tool->BaseSpeed = node.GetFloat("BaseSpeed");
    tool->Cost = node.GetFloat("Cost");
    tool->RentalCost = node.GetFloat("RentalCost");
    // A tool's wear and speed are worked out from these.
    for (const char* key : {"BaseDurability", "BaseHealth", "BaseSpeed"}) {
        // The values are read a second time by key, so that one loop covers the three fields and
        // the failure lands on the field at fault. Zero fails along with the negative numbers.
        if (node.GetFloat(key) <= 0.0f) {
            f.Field(key).Fail("must be above 0");
        }
    }
    return tool;
}

std::shared_ptr<StageToolsSO> LoadStageTools(const ContentNode& node, IAssetResolver& assets) {
    const AssetFields f(node, assets);
    auto tools = std::make_shared<StageToolsSO>();
    // An absent list comes back empty from Refs. The check below deals with empty lists, so
    // nothing may rely on these three before it has run.
    tools->GoodTools = f.Refs<ToolSO>("GoodTools");
    tools->BetterTools = f.Refs<ToolSO>("BetterTools");
    tools->BestTools = f.Refs<ToolSO>("BestTools");
    // A saved tool finds its asset by name and grade.
    std::set<std::pair<std::string, int>> keys;
    // This set and the one above live across the three calls of check. An id must therefore be
    // unique over the whole stage, while a name may return in another grade: a "Wrench" in both
    // GoodTools and BestTools passes when the two ids differ.
    std::set<std::int64_t> ids;
    const auto check = [&](std::string_view key, const std::vector<std::shared_ptr<ToolSO>>& list,
                           App::Save::ToolGrade grade) {
        const ContentNode entries = f.Field(key);
        if (list.empty()) {
            entries.Fail("a grade needs at least one tool");
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const ToolSO& tool = *list[i];
            // The grade is given twice, by the tool itself and by the list that holds it, and the
            // two must agree. A tool with the grade Better placed in GoodTools fails here, before
            // its name and id are recorded.
            if (tool.Grade != grade) {
                entries.At(i).Fail(tool.Name + " has the grade " +
                                   std::to_string(static_cast<int>(tool.Grade)) + ", not " +
                                   std::to_string(static_cast<int>(grade)));
            }
            // After the grade test above, the tools of one list share one grade, so within a list
            // this comes down to unique names.
            if (!keys.emplace(tool.Name, static_cast<int>(tool.Grade)).second) {
                entries.At(i).Fail("a second tool named " + tool.Name + " of this grade");
            }
            if (!ids.insert(tool.Id).second) {
                entries.At(i).Fail("a second tool with the id " + std::to_string(tool.Id));
            }
        }
    };
    check("GoodTools", tools->GoodTools, App::Save::ToolGrade::Good);
    check("BetterTools", tools->BetterTools, App::Save::ToolGrade::Better);
    check("BestTools", tools->BestTools, App::Save::ToolGrade::Best);
    return tools;
}

// The resolver parameter has no name because a part refers to no other asset. It stays in the
// signature so that the loader has the same form as the others when it is registered.
std::shared_ptr<JunkVehiclePartSO> LoadPart(const ContentNode& node, IAssetResolver&) {
    auto part = std::make_shared<JunkVehiclePartSO>();
    part->Icon = node.GetString("Icon", "");
    part->Name = node.GetString("Name");
    if (part->Name.empty()) {
        node.Get("Name").Fail("a part needs a name");
    }
    part->SpriteName = node.GetString("SpriteName", "");
    part->ValueStart = node.GetFloat("ValueStart", 0.0f);
    part->ValueEnd = node.GetFloat("ValueEnd");
    part->ScrapValue = node.GetFloat("ScrapValue");
    // ValueEnd is settled first because the range of the scrap value depends on it. With a
    // ValueEnd of 50, a ScrapValue of 0 or 50 passes and 51 fails.
    if (part->ValueEnd <= 0.0f) {
        node.Get("ValueEnd").Fail("the highest value must be above 0");
    }
    if (part->ScrapValue < 0.0f || part->ScrapValue > part->ValueEnd) {
        node.Get("ScrapValue").Fail("the scrap value must lie in 0 to ValueEnd");
    }
    return part;
}

// Parts are found by name on a vehicle and in the stage, so a list may hold each name once.
void CheckUniqueParts(const ContentNode& list, const std::vector<std::shared_ptr<JunkVehiclePartSO>>& parts) {
    // Case counts in the comparison, so "Door" and "door" are two names. The same part listed
    // twice fails just like two parts that share a name, and the later entry is reported.
    std::set<std::string, std::less<>> names;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!names.insert(parts[i]->Name).second) {
            list.At(i).Fail("a second part named " + parts[i]->Name);
        }
    }
}

std::shared_ptr<VehiclePartsSO> LoadVehicleParts(const ContentNode& node, IAssetResolver& assets) {
    const AssetFields f(node, assets);
    auto parts = std::make_shared<VehiclePartsSO>();
    parts->AllParts = f.Refs<JunkVehiclePartSO>("AllParts");
    // An empty list passes here, unlike the Parts of a vehicle, which need at least one entry.
    CheckUniqueParts(f.Field("AllParts"), parts->AllParts);
    return parts;
}

std::shared_ptr<JunkVehicleSO> LoadVehicle(const ContentNode& node, IAssetResolver& assets) {
    const AssetFields f(node, assets);
    auto vehicle = std::make_shared<JunkVehicleSO>();
    vehicle->Name = node.GetString("Name");
    // Accepts the two numbers 0 and 1. Whether the category suits the group that holds the vehicle
    // is a separate matter, settled in LoadStageVehicles.
    vehicle->Category = f.Enum<App::Save::JunkVehicleCategory>("Category", 0, 1);
    vehicle->Icon = node.GetString("Icon", "");
    vehicle->MaxPrice = node.GetFloat("MaxPrice");
    // A vehicle's condition is its parts' value over this.
    if (vehicle->MaxPrice <= 0.0f) {
        f.Field("MaxPrice").Fail("must be above 0");
    }
    vehicle->MinPrice = node.GetFloat("MinPrice", 0.0f);
    vehicle->YearEnd = node.GetInt("YearEnd");
    vehicle->YearStart = node.GetInt("YearStart");
    // A single model year is valid: 1970 to 1970 passes, while a start of 1970 with an end of 1969
    // fails.
    if (vehicle->YearEnd < vehicle->YearStart) {
        f.Field("YearEnd").Fail("the model years end before they start in " +
                                std::to_string(vehicle->YearStart));
    }
    vehicle->Parts = f.Refs<JunkVehiclePartSO>("Parts");
    // Its price is a share of its parts' value, which a vehicle without parts does not have.
    if (vehicle->Parts.empty()) {
        f.Field("Parts").Fail("a vehicle needs at least one part");
    }
    // Names need to be unique within one vehicle. Two vehicles may share a part, as each call
    // starts with a fresh set.
    CheckUniqueParts(f.Field("Parts"), vehicle->Parts);
    return vehicle;
}

std::shared_ptr<StageJunkVehicleGroupSO> LoadVehicleGroup(const ContentNode& node, IAssetResolver& assets) {
    const AssetFields f(node, assets);
    auto group = std::make_shared<StageJunkVehicleGroupSO>();
    group->JunkVehicles = f.Refs<JunkVehicleSO>("JunkVehicles");
    // Vehicles are drawn at random from the group, which cannot be done from an empty one.
    if (group->JunkVehicles.empty()) {
        f.Field("JunkVehicles").Fail("a group needs at least one vehicle");
    }
    return group;
}

std::shared_ptr<StageJunkVehiclesSO> LoadStageVehicles(const ContentNode& node, IAssetResolver& assets) {
    const AssetFields f(node, assets);
    auto vehicles = std::make_shared<StageJunkVehiclesSO>();
    // Both groups are resolved before the checks, which read through the pointers. That neither
    // group is empty has been settled by LoadVehicleGroup, so an empty one is not tested again
    // here.
    vehicles->MarketplaceVehicles = f.Ref<StageJunkVehicleGroupSO>("MarketplaceVehicles");
    vehicles->BarnFindVehicles = f.Ref<StageJunkVehicleGroupSO>("BarnFindVehicles");
    // A saved vehicle is rebuilt by its category, so each group holds vehicles of its own kind.
    const auto check = [&](std::string_view key, const StageJunkVehicleGroupSO& group,
                           App::Save::JunkVehicleCategory category) {
        for (const auto& vehicle : group.JunkVehicles) {
            // The failure lands on the stage's field and carries the vehicle's name, because the
            // vehicle and the group are each valid by themselves; it is their place in the stage
            // that is wrong.
            if (vehicle->Category != category) {
                f.Field(key).Fail(vehicle->Name + " has the category " +
                                  std::to_string(static_cast<int>(vehicle->Category)) + ", not " +
                                  std::to_string(static_cast<int>(category)));
            }
        }
    };
    // A vehicle has one category, so no vehicle can belong to both groups of a stage.
    check("MarketplaceVehicles", *vehicles->MarketplaceVehicles, App::Save::JunkVehicleCategory::JunkVehicle);
    check("BarnFindVehicles", *vehicles->BarnFindVehicles, App::Save::JunkVehicleCategory::BarnFind);
    return vehicles;
}

// A goal of an upgrade or a card watches that upgrade's level.
void CheckLevelGoal(const AssetFields& f, const MissionGoalSO& goal, const char* key,
                    const UpgradeRef& upgrade, bool card) {
    // This relies on Fail not returning, as the next test reads through the pointer.
    if (upgrade == nullptr) {
        f.Field(key).Fail(std::string("a ") + key + " goal needs its " + (card ? "card" : "upgrade"));
    }
    // One comparison covers both mistakes. For a Card goal on an ordinary upgrade it is false
    // against true, and for an Upgrade goal on a card it is true against false; both differ and
    // fail. The message then picks its text by the kind of goal.
    if ((upgrade->Category == UpgradeCategoryType::Cards) != card) {
        f.Field(key).Fail(upgrade->Name + (card ? " is not a card" : " is a card; use a Card goal"));
    }
    // A goal may ask for the top level but not for more, since it could not be reached: with 5
    // levels, a Value of 5 passes and 6 fails.
    if (goal.Value > upgrade->Levels) {
        f.Field("Value").Fail(upgrade->Name + " has only " + std::to_string(upgrade->Levels) + " levels");
    }
}

// Nothing when the goal's type is one no goal can watch (the reserved 12, or a number past the last
// type): such a goal is left out with an error, so its mission and the missions screen still work.
std::optional<MissionGoalSO> ReadGoal(const ContentNode& node, IAssetResolver& assets, const std::string& mission) {
    const AssetFields f(node, assets);
    MissionGoalSO goal;
    goal.Name = node.GetString("Name");
    // Read as a plain integer and not through Enum, because EnumNumber would fail the whole asset
    // on an unknown number, whereas here an unknown number should cost just the one goal.
    const int type = node.Get("Type").AsInt();
    if (!IsDefined(static_cast<MissionGoalType>(type)) || static_cast<MissionGoalType>(type) == MissionGoalType::DONTUSETHIS) {
        engine::io::Log::Error(node.File() + ": goal " + goal.Name + " of " + mission + ": goal type " +
                               std::to_string(type) + " unsupported; the goal is left out");
        // Leaving at this point skips the checks below, so the value, upgrade and card of an
        // unsupported goal are not looked at and cannot fail the asset.
        return std::nullopt;
    }
    goal.Type = static_cast<MissionGoalType>(type);
    // Both references are read whatever the type and may be null. The Upgrade and Card types
    // demand theirs further down; for the other types a null is accepted.
    goal.Upgrade = f.OptionalUpgrade("Upgrade");
    goal.Card = f.OptionalUpgrade("Card");
    goal.Value = node.GetInt("Value");
    // This lower limit holds for goals of every supported type. The upper limit exists just for
    // the Upgrade and Card types, where CheckLevelGoal compares the value with the number of
    // levels.
    if (goal.Value < 1) {
        f.Field("Value").Fail("a goal's value must be at least 1");
    }
    if (goal.Type == MissionGoalType::Upgrade) {
        CheckLevelGoal(f, goal, "Upgrade", goal.Upgrade, false);
    }
    if (goal.Type == MissionGoalType::Card) {
        CheckLevelGoal(f, goal, "Card", goal.Card, true);
    }
    return goal;
}

std::shared_ptr<StageMissionsSO> LoadMissions(const ContentNode& node, IAssetResolver& assets) {
    auto missions = std::make_shared<StageMissionsSO>();
    missions->Name = node.GetString("Name", "");
    missions->Icon = node.GetString("Icon", "");
    // Lives across the whole list, so the save keys are unique over all missions of the stage and
    // not just between neighbours.
    std::set<std::string, std::less<>> keys;
    for (const auto& entry : node.Get("Missions").Items()) {
        MissionSO mission;
        mission.Name = entry.GetString("Name");
        // The fourth part keys the collected mission in the save, so it must exist and be unique.
        const std::string_view key = MissionSO::SaveKey(mission.Name);
        // An empty key means that the name has no usable fourth part. With a name such as
        // "A.B.C.D" the key is the part "D", and the three parts before it do not help to tell two
        // missions apart.
        if (key.empty()) {
            entry.Get("Name").Fail("a mission name needs four dot-separated parts, not \"" + mission.Name +
                                   "\"");
        }
        // The set builds its own string from the view, so it does not depend on the mission, which
        // is moved away at the end of the pass. The key is taken before the goals are read: a
        // mission that is left out later still holds its key, and another with the same key fails.
        if (!keys.emplace(key).second) {
            entry.Get("Name").Fail("a second mission whose fourth name part is " + std::string(key));
        }
        mission.Reward = entry.GetInt("Reward");
        // A reward of 0 is accepted.
        if (mission.Reward < 0) {
            entry.Get("Reward").Fail("a reward cannot be negative");
        }
        const ContentNode goals = entry.Get("Goals");
        // Tells a list that was written without goals from one that lost its goals because their
        // types are unsupported. The first fails the asset, the second just costs the mission.
        bool dropped = false;
        for (const auto& goal : goals.Items()) {
            // An empty result means ReadGoal has already logged the reason, so nothing more is
            // reported for the single goal here.
            if (auto read = ReadGoal(goal, assets, mission.Name)) {
                mission.Goals.push_back(std::move(*read));
            } else {
                dropped = true;
            }
        }
        // Three outcomes are possible. A mission with one supported and one unsupported goal stays
        // with the supported one; a mission with unsupported goals alone is logged and left out; a
        // mission with no goals at all fails here.
        if (mission.Goals.empty() && !dropped) {
            goals.Fail("a mission needs at least one goal");
        }
        if (mission.Goals.empty()) {
            // Without a goal it would complete at once and pay for nothing.
            engine::io::Log::Error(goals.File() + ": mission " + mission.Name +
                                   " has no goal left; the mission is left out");
            // Skips the push below, so the mission is absent from the result while the ones after
            // it still load.
            continue;
        }
        missions->Missions.push_back(std::move(mission));
    }
    return missions;
}

std::shared_ptr<RewardItemSO> LoadReward(const ContentNode& node, IAssetResolver& assets) {
    const AssetFields f(node, assets);
    auto reward = std::make_shared<RewardItemSO>();
    reward->Name = node.GetString("Name");
    reward->DisplayName = node.GetString("DisplayName", "");
    // OfflineMoney is the upper bound, so a reward type added after it would be refused until this
    // line changes.
    reward->RewardType = f.Enum<RewardType>("RewardType", 0, static_cast<int>(RewardType::OfflineMoney));
    reward->Day = node.GetInt("Day", 0);
    reward->Quantity = node.GetInt("Quantity", 0);
    // Zero passes, and it is also what a reward without a Quantity gets.
    if (reward->Quantity < 0) {
        f.Field("Quantity").Fail("a quantity cannot be negative");
    }
    const ContentNode target = node.Get("TargetItemType");
    // The number is tested before it is cast below, so TargetItemType holds a number that
    // IsGameUserInterfaceType accepted. A range check like the one for RewardType is not used
    // here.
    if (!App::IsGameUserInterfaceType(target.AsInt())) {
        target.Fail("no screen type has the number " + std::to_string(target.AsInt()));
    }
    reward->TargetItemType = static_cast<App::GameUserInterfaceType>(target.AsInt());
    reward->Icon = node.GetString("Icon", "");
    // The entries of a bundle are reward assets too and are read by this same loader. An absent
    // Bundle gives an empty list, so a plain reward need not mention the field.
    reward->Bundle = f.Refs<RewardItemSO>("Bundle");
    // The object name is the file name without its folder and extension.
    reward->ObjectName = std::filesystem::path(node.File()).stem().string();
    return reward;
}

std::shared_ptr<ItemConditionSO> LoadItemCondition(const ContentNode& node, IAssetResolver& assets) {
    const AssetFields f(node, assets);
    auto condition = std::make_shared<ItemConditionSO>();
    condition->Icon = node.GetString("Icon", "");
    // Accepts 0 (Scrap) to 4 (New); 5 fails.
    condition->Condition =
        f.Enum<ItemConditionType>("Condition", 0, static_cast<int>(ItemConditionType::New));
    return condition;
}

std::shared_ptr<StageMusicSO> LoadStageMusic(const ContentNode& node, IAssetResolver&) {
    auto music = std::make_shared<StageMusicSO>();
    // Each pair joins a field's name with the address of the string it fills, so one loop reads
    // and checks the three layers. A further layer needs its member in the asset and a pair here.
    for (auto [field, text] : {std::pair{"Layer1", &music->Layer1}, std::pair{"Layer2", &music->Layer2},
                               std::pair{"Layer3", &music->Layer3}}) {
        *text = node.GetString(field);
        if (text->empty()) {
            node.Get(field).Fail("a music layer needs the text of its clip's name");
        }
    }
    return music;
}

// ---- Manager bots --------------------------------------------------------------------------------

void ReadBotNames(const ContentNode& node, std::string& name, std::string& displayName) {
    // Writes straight into the bot's own strings. It is shared by the three bot loaders, so a rule
    // added here applies to the yard, parts department and tool rental managers together.
    name = node.GetString("Name");
    // The bot's timer is named after it.
    if (name.empty()) {
        node.Get("Name").Fail("a manager needs a name");
    }
    // The display name may be left out, unlike Name, and is then an empty string.
    displayName = node.GetString("DisplayName", "");
}

std::shared_ptr<YardManagerBotSO> LoadYardManagerBot(const ContentNode& node, IAssetResolver& assets) {
    const AssetFields f(node, assets);
    auto bot = std::make_shared<YardManagerBotSO>();
    ReadBotNames(node, bot->Name, bot->DisplayName);
    // The cards, upgrades and properties of the bots are optional, and each is read independently
    // of its partner. Code that uses a bot has to test each pointer, since a card can be present
    // while its property is null.
    bot->MarketplaceManagerCard = f.OptionalUpgrade("MarketplaceManagerCard");
    bot->MarketplaceManagerCardProperty = f.OptionalProperty("MarketplaceManagerCardProperty");
    bot->NegotiatorCard = f.OptionalUpgrade("NegotiatorCard");
    bot->NegotiatorCardProperty = f.OptionalProperty("NegotiatorCardProperty");
    bot->YardCapacityUpgrade = f.OptionalUpgrade("YardCapacityUpgrade");
    bot->YardCapacityUpgradeProperty = f.OptionalProperty("YardCapacityUpgradeProperty");
    return bot;
}

std::shared_ptr<PartsDepartmentBotSO> LoadPartsDepartmentBot(const ContentNode& node,
                                                             IAssetResolver& assets) {
    const AssetFields f(node, assets);
    auto bot = std::make_shared<PartsDepartmentBotSO>();
    ReadBotNames(node, bot->Name, bot->DisplayName);
    bot->PartsDepartmentManager = f.OptionalUpgrade("PartsDepartmentManager");
    bot->PartsDepartmentManagerProperty = f.OptionalProperty("PartsDepartmentManagerProperty");
    bot->NinjaHands = f.OptionalUpgrade("NinjaHands");
    bot->NinjaHandsProperty = f.OptionalProperty("NinjaHandsProperty");
    // Stands without a property, unlike the storage upgrade next to it, which has one in
    // PartsStorageProperty.
    bot->PartsDepartment = f.OptionalUpgrade("PartsDepartment");
    bot->PartsStorage = f.OptionalUpgrade("PartsStorage");
    bot->PartsStorageProperty = f.OptionalProperty("PartsStorageProperty");
    return bot;
}

std::shared_ptr<ToolRentalBotSO> LoadToolRentalBot(const ContentNode& node, IAssetResolver& assets) {
    const AssetFields f(node, assets);
    auto bot = std::make_shared<ToolRentalBotSO>();
    ReadBotNames(node, bot->Name, bot->DisplayName);
    bot->ToolRentalManagerCard = f.OptionalUpgrade("ToolRentalManagerCard");
    bot->ToolRentalManagerCardProperty = f.OptionalProperty("ToolRentalManagerCardProperty");
    bot->ScrapMonkeyCard = f.OptionalUpgrade("ScrapMonkeyCard");
    bot->ScrapMonkeyCardProperty = f.OptionalProperty("ScrapMonkeyCardProperty");
    bot->FellOffTheTruckCard = f.OptionalUpgrade("FellOffTheTruckCard");
    bot->FellOffTheTruckCardProperty = f.OptionalProperty("FellOffTheTruckCardProperty");
    // The bot takes the rental's main upgrade by itself, but the tool storage as an upgrade with
    // its property, the same split as in the parts department bot.
    bot->ToolRentalUpgrade = f.OptionalUpgrade("ToolRentalUpgrade");
    bot->ToolStorageUpgrade = f.OptionalUpgrade("ToolStorageUpgrade");
    bot->ToolStorageUpgradeProperty = f.OptionalProperty("ToolStorageUpgradeProperty");
    return bot;
}

std::shared_ptr<TutorialSO> LoadTutorial(const ContentNode& node, IAssetResolver& assets) {
    auto tutorial = std::make_shared<TutorialSO>();
    // The sequences are stored in the order of the list, and nothing sorts them or compares their
    // names afterwards, so two may share a name.
    for (const auto& entry : node.Get("Sequences").Items()) {
        TutorialSequenceSO sequence;
        sequence.Name = entry.GetString("Name");
        if (sequence.Name.empty()) {
            entry.Get("Name").Fail("a tutorial sequence needs a name");
        }
        // Left out, this is 0.
        sequence.SecondsBeforeSequenceEnd = entry.GetInt("SecondsBeforeSequenceEnd", 0);
        // A sequence without this field is kept with no upgrades, so steps that just talk can
        // leave it out.
        if (const auto upgrades = entry.Find("Upgrades")) {
            for (const auto& item : upgrades->Items()) {
                // Wraps the single entry and not the whole tutorial node, so that "Upgrade" is
                // looked up inside this entry and a failure points there.
                const AssetFields f(item, assets);
                TutorialUpgradeSO upgrade;
                upgrade.Upgrade = f.Upgrade("Upgrade");
                // The level is optional and 0 by default, while the upgrade in the same entry is
                // read as a required field.
                upgrade.RequiredLevel = item.GetInt("RequiredLevel", 0);
                sequence.Upgrades.push_back(std::move(upgrade));
            }
        }
        tutorial->Sequences.push_back(std::move(sequence));
    }
    return tutorial;
}

} // namespace

// ---- Registration --------------------------------------------------------------------------------

void RegisterConfigurationAssets(engine::content::AssetDatabase& assets) {
    // Each line ties the type name used in the content to the C++ type and its loader, and the
    // three must stay in step. The loaders sit in the unnamed namespace, so other source files
    // cannot call them by name and reach them through the database.
    assets.RegisterType<YardSO>("YardSO", LoadYard);
    assets.RegisterType<ParkingSO>("ParkingSO", LoadParking);
    assets.RegisterType<ServiceAreaSO>("ServiceAreaSO", LoadServiceArea);
    assets.RegisterType<PartsDepartmentSO>("PartsDepartmentSO", LoadPartsDepartment);
    assets.RegisterType<ToolRentalSO>("ToolRentalSO", LoadToolRental);
    assets.RegisterType<CheckoutSO>("CheckoutSO", LoadCheckout);
    assets.RegisterType<MarketplaceSO>("MarketplaceSO", LoadMarketplace);
    assets.RegisterType<BarnFindSO>("BarnFindSO", LoadBarnFind);
    assets.RegisterType<AdvertisingSO>("AdvertisingSO", LoadAdvertising);
    assets.RegisterType<CardsSO>("CardsSO", LoadCards);

    // These assets refer to one another: stage tools to tools, vehicles to parts, groups to
    // vehicles. A new asset type needs its own line here before another asset can refer to it.
    assets.RegisterType<ToolSO>("ToolSO", LoadTool);
    assets.RegisterType<StageToolsSO>("StageToolsSO", LoadStageTools);
    assets.RegisterType<JunkVehiclePartSO>("JunkVehiclePartSO", LoadPart);
    assets.RegisterType<VehiclePartsSO>("VehiclePartsSO", LoadVehicleParts);
    assets.RegisterType<JunkVehicleSO>("JunkVehicleSO", LoadVehicle);
    assets.RegisterType<StageJunkVehicleGroupSO>("StageJunkVehicleGroupSO", LoadVehicleGroup);
    assets.RegisterType<StageJunkVehiclesSO>("StageJunkVehiclesSO", LoadStageVehicles);
    assets.RegisterType<StageMissionsSO>("StageMissionsSO", LoadMissions);
    assets.RegisterType<TutorialSO>("TutorialSO", LoadTutorial);
    assets.RegisterType<RewardItemSO>("RewardItemSO", LoadReward);
    assets.RegisterType<ItemConditionSO>("ItemConditionSO", LoadItemCondition);
    assets.RegisterType<StageMusicSO>("StageMusicSO", LoadStageMusic);

    // The three bots are separate types with separate loaders, although they share ReadBotNames,
    // because the cards and upgrades they hold differ.
    assets.RegisterType<YardManagerBotSO>("YardManagerBotSO", LoadYardManagerBot);
    assets.RegisterType<PartsDepartmentBotSO>("PartsDepartmentBotSO", LoadPartsDepartmentBot);
    assets.RegisterType<ToolRentalBotSO>("ToolRentalBotSO", LoadToolRentalBot);

    // The whole set of a stage, so the checks across its assets run with every content check.
    assets.RegisterType<StageAssets>("StageAssets", [](const ContentNode& node, IAssetResolver& resolver) {
        // Read yields the set itself, so it is wrapped in a shared pointer here to match what the
        // other loaders return.
        return std::make_shared<StageAssets>(StageAssets::Read(node, resolver));
    });
}

} // namespace AppData

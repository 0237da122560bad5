/*
 * Turns template names into members of the two settings structs and binds both structs for the
 * pools. A slot is a pointer to a member, so it says which template is meant without needing a
 * settings object; MakeFromTemplateOf applies it later to the settings it finds in the container.
 * Both SlotNamed functions share one search over their own tables. A new template needs its member
 * and, to be found by name, a row in the matching table.
 */
#include "game/composition/TemplateInstaller.h"

#include "engine/di/Container.h"

#include <algorithm>
#include <array>
#include <utility>

namespace App {

namespace {

// Goes through the table from the front and compares whole names, case included, so "crusher" does
// not find "Crusher". An unknown name gives nullopt, which callers must check before using the
// slot. The slot type is a parameter because the two structs have different member pointer types.
template <class TSlot, std::size_t N>
std::optional<TSlot> FindSlot(const std::array<std::pair<std::string_view, TSlot>, N>& slots,
                              std::string_view name) {
    const auto found =
        std::find_if(slots.begin(), slots.end(), [name](const auto& slot) { return slot.first == name; });
    if (found == slots.end()) {
        return std::nullopt;
    }
    return found->second;
}

} // namespace

std::optional<TemplateSettings::Slot> TemplateSettings::SlotNamed(std::string_view name) {
    using T = TemplateSettings;
    // The size has to go up with each added row: too many rows do not compile, while too few leave
    // a blank row at the end, with an empty name and a null slot, that a search for an empty name
    // would find.
    static constexpr std::array<std::pair<std::string_view, TemplateSettings::Slot>, 17> stageSlots{{
        {"MusicLayer", &T::MusicLayer},
        {"EventSystem", &T::EventSystem},
        {"BuyCross", &T::BuyCross},
        {"EntityNotification", &T::EntityNotification},
        {"Customer", &T::Customer},
        {"CheckoutCashier", &T::CheckoutCashier},
        {"PartsShopCashier", &T::PartsShopCashier},
        {"ToolRentalCashier", &T::ToolRentalCashier},
        {"Crusher", &T::Crusher},
        {"ScrapCube", &T::ScrapCube},
        {"BarnFind", &T::BarnFind},
        {"CustomerVehicle", &T::CustomerVehicle},
        {"Forklift", &T::Forklift},
        {"JunkVehicle", &T::JunkVehicle},
        {"ScrapVehicle", &T::ScrapVehicle},
        {"TowTruck", &T::TowTruck},
        {"TrafficVehicle", &T::TrafficVehicle},
    }};
    return FindSlot(stageSlots, name);
}

std::optional<UITemplateSettings::Slot> UITemplateSettings::SlotNamed(std::string_view name) {
    using U = UITemplateSettings;
    // A table of its own, so a name is known only to its own struct: "CardItemUI" is found here,
    // but TemplateSettings gives nullopt for it.
    static constexpr std::array<std::pair<std::string_view, UITemplateSettings::Slot>, 27> uiSlots{{
        {"ToastMessageUI", &U::ToastMessageUI},
        {"CustomerProgressUI", &U::CustomerProgressUI},
        {"UI_Tutorial_Panel", &U::UI_Tutorial_Panel},
        {"Line2D", &U::Line2D},
        {"DailyRewardsUI", &U::DailyRewardsUI},
        {"DailyRewardItemUI", &U::DailyRewardItemUI},
        {"RewardClaimedItemUI", &U::RewardClaimedItemUI},
        {"RewardClaimedUI", &U::RewardClaimedUI},
        {"RewardParticleUI", &U::RewardParticleUI},
        {"UI_Missions_Panel", &U::UI_Missions_Panel},
        {"UI_MissionGoal_Item", &U::UI_MissionGoal_Item},
        {"UI_Mission_Item", &U::UI_Mission_Item},
        {"CardItemUI", &U::CardItemUI},
        {"UpgradeItemUI", &U::UpgradeItemUI},
        {"UpgradePropertyUI", &U::UpgradePropertyUI},
        {"UpgradesUI", &U::UpgradesUI},
        {"JunkBuyUI", &U::JunkBuyUI},
        {"JunkPickupUI", &U::JunkPickupUI},
        {"PartsShopUI", &U::PartsShopUI},
        {"PartPickItemUI", &U::PartPickItemUI},
        {"PartStorageItemUI", &U::PartStorageItemUI},
        {"JunkVehiclePartUI", &U::JunkVehiclePartUI},
        {"ToolRentalUI", &U::ToolRentalUI},
        {"ToolShopItemUI", &U::ToolShopItemUI},
        {"ToolStorageItemUI", &U::ToolStorageItemUI},
        {"StageSelectionUI", &U::StageSelectionUI},
        {"StageItem", &U::StageItem},
    }};
    return FindSlot(uiSlots, name);
}

void TemplateInstaller::InstallBindings(engine::di::Container& container) {
    // Both structs are bound whether or not their templates are filled in. A pool whose slot is
    // empty then builds its view on a bare object.
    container.Bind<TemplateSettings>().FromInstance(Templates);
    container.Bind<UITemplateSettings>().FromInstance(UITemplates);
}

} // namespace App

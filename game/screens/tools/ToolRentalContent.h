#pragma once

namespace engine::compose {
class ComponentInjectors;
}
namespace engine::content {
class ComponentRegistry;
}

namespace App {

// ToolRentalUI, ToolShopUI, ToolShopItemUI, ToolStorageUI and ToolStorageItemUI.
void RegisterToolRentalContent(engine::content::ComponentRegistry& components,
                               engine::compose::ComponentInjectors& injectors);

} // namespace App
